// The string pool: a newest-first list of C-string copies of CHARACTER
// variables, each entry one host block of capacity + 20 bytes.
#include "vexil/string_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "vexil/array/heap.h"
#include "vexil/frame/fatal.h"

namespace vexil {

namespace {

struct string_entry {
  string_entry* next;       // the next (older) entry
  char* fortran_address;    // the lookup key
  int32_t fortran_length;   // the variable's declared length
  int32_t capacity;         // characters the text may hold before its NUL
  char text[4];             // capacity + 4 bytes
};
static_assert(sizeof(string_entry) == 20);

string_entry* string_pool = nullptr;

string_entry* entry_of(char* text) {
  return reinterpret_cast<string_entry*>(text - offsetof(string_entry, text));
}

// Unlinks and frees the newest entry of FORTRAN_ADDRESS; when there is none,
// stops with MESSAGE.
void remove_entry(char* fortran_address, const char* message) {
  for (string_entry** link = &string_pool; *link; link = &(*link)->next)
    if ((*link)->fortran_address == fortran_address) {
      string_entry* found = *link;
      *link = found->next;
      std::free(found);
      return;
    }
  fatal(message);
}

// The newest entry of FORTRAN_ADDRESS; when there is none, stops with MESSAGE.
string_entry* find_entry(char* fortran_address, const char* message) {
  for (string_entry* e = string_pool; e; e = e->next)
    if (e->fortran_address == fortran_address) return e;
  fatal(message);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API char* mkstring(char* fortran_address, int32_t fortran_length, int32_t n) {
  int32_t capacity = n > 0 ? n : std::max(fortran_length, 0);
  auto* entry = static_cast<string_entry*>(heap_block(int64_t{capacity} + int64_t{sizeof(string_entry)}));
  if (!entry) return nullptr;
  *entry = string_entry{string_pool, fortran_address, fortran_length, capacity, {}};
  string_pool = entry;
  return entry->text;
}

RT_API char* instring(char* fortran_address, int32_t fortran_length, int32_t n) {
  char* text = mkstring(fortran_address, fortran_length, n);
  if (!text || fortran_length <= 0) return text;
  int32_t length = fortran_length;
  while (length > 1 && fortran_address[length - 1] == ' ') --length;
  length = std::min(length, entry_of(text)->capacity);
  std::memcpy(text, fortran_address, static_cast<size_t>(length));
  text[length] = '\0';
  return text;
}

RT_API void outstring(char* fortran_address) {
  constexpr const char* kMissing = "Fatal error: String not found in \"outstring\"\nPlease report this problem";
  string_entry* entry = find_entry(fortran_address, kMissing);
  int32_t room = std::max(entry->fortran_length, 0);
  // The text ends at its NUL, and never beyond the buffer's capacity.
  size_t length = strnlen(entry->text, static_cast<size_t>(std::min(room, entry->capacity)));
  std::memcpy(fortran_address, entry->text, length);
  std::memset(fortran_address + length, ' ', static_cast<size_t>(room) - length);
  remove_entry(fortran_address, kMissing);
}

RT_API void destroystring(char* fortran_address) {
  remove_entry(fortran_address,
               "Fatal error: String not found in \"destroystring\"\nPlease report this problem");
}

RT_API void unmkstring(void) {
  if (!string_pool) return;
  string_entry* newest = string_pool;
  string_pool = newest->next;
  std::free(newest);
}

}  // extern "C"
