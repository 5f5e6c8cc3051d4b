// Heap storage for Fortran 77 programs and the library, and the stack
// space of LOCAL_SPACE#.
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ombra/frame/errors.h"
#include "ombra/io.h"

namespace {

constexpr int kHeapCorrupt = 30;
constexpr int kNoStorage = 113;

int32_t address_of(const void* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }
void* pointer(int32_t a) { return reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(a))); }

// The lowest address the calling thread's stack may grow to.
uintptr_t stack_floor() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* low = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  return reinterpret_cast<uintptr_t>(low);
}

// Room kept below a reserved area for the calls the caller still makes.
constexpr uintptr_t kStackMargin = 64 * 1024;

}  // namespace

extern "C" {

void GET_STORAGE_h(int32_t* p, const int32_t* n) {
  *p = *n < 0 ? 0 : address_of(std::malloc(static_cast<size_t>(std::max(*n, 1))));
}

void RETURN_STORAGE_h(const int32_t* p) { std::free(pointer(*p)); }

// A block shrunk to nothing keeps one byte: the C library would free it.
void SHRINK_STORAGE_h(int32_t* p, const int32_t* n) {
  void* q = *n < 0 ? nullptr : std::realloc(pointer(*p), static_cast<size_t>(std::max(*n, 1)));
  if (!q) {
    ombra::fail(kHeapCorrupt);
    return;
  }
  *p = address_of(q);
}

int32_t ALLOCSTR_h(const char* text, int32_t text_len) {
  int32_t len = std::max(text_len, 0);
  while (len > 0 && text[len - 1] == ' ') --len;
  int32_t p = 0;
  const int32_t size = len + 1;
  GET_STORAGE_h(&p, &size);
  if (!p) return 0;
  std::memcpy(pointer(p), text, static_cast<size_t>(len));
  static_cast<char*>(pointer(p))[len] = '\0';
  return p;
}

// LOCAL_SPACE#'s size: N rounded up to 8, when the stack below TOP has room.
uint32_t ombra_local_space_size(int32_t n, uintptr_t top) {
  const uint64_t size = (static_cast<uint64_t>(std::max(n, 0)) + 7) & ~uint64_t{7};
  const uintptr_t floor = stack_floor();
  if (n < 0 || size + kStackMargin > top - floor) {
    ombra::fail(kNoStorage);
    return 0;
  }
  return static_cast<uint32_t>(size);
}

}  // extern "C"
