// INQUIRE: answers about a unit, or about a file and the unit holding it.
// Every answer starts as "nothing known" and is stored once the inquiry is
// complete; an error stops before any answer is stored.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "ombra/files.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/connection.h"
#include "ombra/io/units.h"
#include "ombra/frame/fortran_string.h"

namespace ombra::io {

namespace {

// Starts at 1, as store_word subtracts one to find the text. The order must match kWords.
enum Word { kUnknown = 1, kNo, kYes, kFormatted, kUnformatted, kDirect, kSequential, kTransparent, kNull, kZero,
            kUndefined };
// Each word fills exactly 11 characters, padded with blanks, so it is found by multiplication
// alone; a word of another length would shift all those after it.
constexpr const char* kWords =
    "UNKNOWN    NO         YES        FORMATTED  UNFORMATTEDDIRECT     SEQUENTIAL TRANSPARENTNULL       ZERO       "
    "UNDEFINED  ";
constexpr int kWordLength = 11;
enum Device { kRoutine = 0, kConsole = 1, kSequentialFile = 7, kDirectFile = 8 };
// FORMATTED= and UNFORMATTED= by device code: 0 unknown, 1 formatted only, 2 both.
constexpr int kCapability[11] = {0, 1, 1, 1, 1, 2, 1, 2, 2, 0, 2};
constexpr int kOverflow = 99, kBadName = 94;  // messages 149, 144
constexpr size_t kNameLength = 256;

// The starting values are the answers for a unit that is not connected or a file no unit holds;
// answer_unit replaces those the unit table can settle.
struct Answers {
  int access = kUndefined, form = kUndefined, blank = kUndefined;
  int formatted = kUnknown, unformatted = kUnknown, sequential = kUnknown, direct = kUnknown,
      transparent = kUnknown;
  bool exist = false, opened = false, named = false;
  std::string name;
  int32_t number = -1;
  int unit = 0;  // the unit answered about, 0 when none
};

// Specifiers carry 32-bit addresses, so the variables that receive answers must lie in the low 4
// GB.
void* at(uint32_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }

// Address 0 means the specifier was not given, here and in the other store functions.
void store_text(Text t, std::string_view value) {
  if (t.address) assign(static_cast<char*>(at(t.address)), t.length, value);
}
void store_word(Text t, int word) {
  store_text(t, std::string_view(kWords + (word - 1) * kWordLength, kWordLength));
}
void store_logical(Answer a, bool value) {
  if (a.address) *static_cast<uint8_t*>(at(a.address)) = value ? 1 : 0;
}
// Kind 2 is a four-byte variable, kind 1 two bytes, any other one byte. The copy takes the
// low-order bytes and needs no alignment.
void store_integer(Answer a, int32_t value) {
  if (!a.address) return;
  const size_t width = a.kind == 2 ? 4 : a.kind == 1 ? 2 : 1;
  std::memcpy(at(a.address), &value, width);
}

// RECL= and NEXTREC=: in the variable's width, when the value fits it.
bool store_counter(Answer a, int32_t value) {
  if (!a.address) return true;
  const bool fits = a.kind == 2 || (a.kind == 1 ? value <= INT16_MAX : value <= INT8_MAX);
  if (!fits) return io_error(kOverflow), false;
  store_integer(a, value);
  return true;
}

// The view points into the caller's own variable; inquire copies it before handing the name on.
std::string_view given_name(const Specifiers& spec) {
  return trim_right(fstr(static_cast<const char*>(at(spec.file.address)), spec.file.length));
}

std::string path_of(int16_t handle) {
  char path[kNameLength] = {};
  int16_t error = 0;
  GET_PATH_h(&handle, path, &error, kNameLength);
  if (error) return {};
  return std::string(trim_right(std::string_view(path, kNameLength)));
}

// A file exists when the host knows its name: one in use, unreadable or a
// FIFO exists too, and nothing is opened to find out.
bool exists(const std::string& name) {
  // stat needs no right to read the file itself and, unlike opening, cannot wait on a FIFO. It
  // follows links, so a link whose target is gone does not exist.
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

// The answers about a connected unit; false after an error.
bool answer_unit(const Specifiers& spec, int unit, Answers& a) {
  const uint32_t entry = IOF77_h_.unit_table[unit];
  const int device = device_of(entry);
  a.unit = unit;
  a.number = unit;
  // A unit with a driver goes to call_driver, and the table is not consulted further: apart from
  // unit and number, A keeps its starting values.
  if (device == kRoutine && IOF77_h_.driver[unit]) {
    int32_t length = 0;
    return call_driver(IOF77_h_.driver[unit], 1, length, 8);
  }
  a.opened = a.named = true;
  if ((device == kSequentialFile || device == kDirectFile || device == 9) &&
      (spec.name.address || spec.file.address))
    a.name = path_of(static_cast<int16_t>(entry & OMBRA_UNIT_HANDLE));
  a.blank = (entry & OMBRA_UNIT_BLANK_NULL) ? kNull : kZero;
  a.form = (entry & OMBRA_UNIT_FORMATTED) ? kFormatted : kUnformatted;
  // Codes above 10 lie outside the table and count as 0, leaving both answers unknown.
  const int capability = device <= 10 ? kCapability[device] : 0;
  if (capability) {
    a.formatted = kYes;
    a.unformatted = capability == 2 ? kYes : kNo;
  }
  const bool transparent = (entry & OMBRA_UNIT_TRANSPARENT) != 0;
  if (entry & OMBRA_UNIT_DIRECT) {
    // RECL= and NEXTREC= are written right here, not in store. If either does not fit, inquire
    // stops and stores none of the remaining answers. For a unit without direct access both
    // variables stay untouched.
    if (!store_counter(spec.recl_answer, IOF77_h_.recl[unit])) return false;
    // The table holds the number of the last record used: after record 4 the answer is 5.
    if (!store_counter(spec.nextrec, IOF77_h_.record_number[unit] + 1)) return false;
    a.access = kDirect;
  } else {
    a.access = transparent ? kTransparent : kSequential;
  }
  // Devices other than disk files have no direct access. The access set above is replaced except
  // for kRoutine, so a transparent unit here answers SEQUENTIAL for ACCESS= but YES for
  // TRANSPARENT=.
  if (device != kSequentialFile && device != kDirectFile) {
    (transparent ? a.transparent : a.sequential) = kYes;
    a.direct = kNo;
    if (device != kRoutine) a.access = kSequential;
  } else if (entry & OMBRA_UNIT_DIRECT) {
    a.direct = kYes;
    a.transparent = kNo;
    // Formatted direct records end in CR LF and can also be read in sequence; unformatted ones
    // have no end mark.
    a.sequential = (entry & OMBRA_UNIT_FORMATTED) ? kYes : kNo;
  } else {
    a.sequential = kYes;
    a.direct = kUnknown;
  }
  return true;
}

// The unit holding the open file NAME, 0 when none.
int holder_of(const std::string& name) {
  // Stays negative when the host has no open handle for the name, which ends the search before the
  // unit table is scanned.
  int16_t handle = -1;
  GET_HANDLE_h(name.data(), &handle, static_cast<int32_t>(name.size()));
  if (handle < 0) return 0;
  // Slot 0 is not searched, which leaves 0 free to mean that no unit holds the file.
  for (int unit = 1; unit < OMBRA_UNIT_SLOTS; ++unit) {
    const uint32_t entry = IOF77_h_.unit_table[unit];
    const int device = device_of(entry);
    if ((entry & OMBRA_UNIT_CONNECTED) && (device == kSequentialFile || device == kDirectFile) &&
        static_cast<int16_t>(entry & OMBRA_UNIT_HANDLE) == handle)
      return unit;
  }
  return 0;
}

void store(const Specifiers& spec, const Answers& a) {
  if (a.named && (spec.name.address || spec.file.address)) store_text(spec.name, a.name);
  store_integer(spec.number, a.number);
  // Only the low byte of the table entry is stored, and only when a unit was found; otherwise the
  // variable keeps its value.
  if (spec.handle.address && a.unit)
    *static_cast<uint8_t*>(at(spec.handle.address)) = static_cast<uint8_t>(IOF77_h_.unit_table[a.unit] & 0xFF);
  store_word(spec.access, a.access);
  store_word(spec.blank, a.blank);
  store_word(spec.direct, a.direct);
  store_word(spec.form, a.form);
  store_word(spec.formatted, a.formatted);
  store_word(spec.unformatted, a.unformatted);
  store_word(spec.sequential, a.sequential);
  store_word(spec.transparent, a.transparent);
  if (!a.named) store_text(spec.name, "");
  store_logical(spec.exist, a.exist);
  store_logical(spec.opened, a.opened);
  store_logical(spec.named, a.named);
}

}  // namespace

// Answers by unit when one was given or there is no file name, else by file. By file, the name is
// tested for existence, resolved to its full path, and matched to a unit through the host's
// handle.
void inquire(const Specifiers& spec) {
  auto& s = io();
  Answers a;
  if (spec.unit_given || !spec.file.address) {
    const int unit = spec.unit;
    a.number = unit;
    // A unit number out of range is no error: it answers that the unit does not exist, with the
    // starting values for the rest.
    a.exist = valid_unit(unit);
    if (a.exist && (IOF77_h_.unit_table[unit] & OMBRA_UNIT_CONNECTED) && !answer_unit(spec, unit, a)) return;
    return store(spec, a);
  }
  const std::string_view given = given_name(spec);
  if (given.size() > kNameLength) return io_error(kBadName);
  std::string name(given);
  a.exist = exists(name);
  char full[kNameLength] = {};
  int16_t length = 0, error = 0;
  RESOLVE_PATH_NAME_h(name.data(), full, &length, &error, static_cast<int32_t>(name.size()), kNameLength);
  // A name that cannot be resolved is no error either; the answers are stored with no unit found
  // and the current unit is left alone.
  if (error) return store(spec, a);
  // The length comes back from the host and is clamped to the buffer first, as a negative one
  // would turn into a huge size.
  const int unit = holder_of(std::string(full, static_cast<size_t>(std::clamp<int16_t>(length, 0, kNameLength))));
  if (unit == 0) {
    // The current unit becomes -1 to show that no unit holds the file; NUMBER= answers -1 as well.
    s.current_unit = -1;
    return store(spec, a);
  }
  s.current_unit = static_cast<int16_t>(unit);
  if (!answer_unit(spec, unit, a)) return;
  store(spec, a);
}

}  // namespace ombra::io

using namespace ombra::io;

namespace {
Answer answer_at(void* address, int16_t kind = 0) {
  return {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)), kind};
}
Text text_at(char* address, int32_t length) {
  return {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)), length};
}
}  // namespace

// The lengths of the character arguments follow all the others, in the order in which those
// arguments appear. A null pointer becomes address 0, which marks its specifier as not given.
extern "C" RT_API void INQRE_h(int32_t unit_given, int32_t number_given, int32_t exist_only, void* number,
                               char* access, char* blank, void* exist, char* file, char* direct, char* form,
                               char* formatted, char* unformatted, char* name, char* sequential,
                               int32_t name_involved, void* named, void* opened, int32_t recl_kind, void* recl,
                               int32_t nextrec_kind, void* nextrec, void* handle, char* transparent,
                               int32_t access_len, int32_t blank_len, int32_t file_len, int32_t direct_len,
                               int32_t form_len, int32_t formatted_len, int32_t unformatted_len, int32_t name_len,
                               int32_t sequential_len, int32_t transparent_len) {
  Specifiers spec;
  spec.unit_given = unit_given != 0;
  // The unit is not an argument: it must be in the current unit field before the call.
  spec.unit = io().current_unit;
  spec.file_given = name_involved || exist_only;
  // NUMBER= is taken only when its flag is set, and as a four-byte integer.
  if (number_given) spec.number = answer_at(number, 2);
  spec.access = text_at(access, access_len);
  spec.blank = text_at(blank, blank_len);
  spec.exist = answer_at(exist);
  spec.file = text_at(file, file_len);
  spec.direct = text_at(direct, direct_len);
  spec.form = text_at(form, form_len);
  spec.formatted = text_at(formatted, formatted_len);
  spec.unformatted = text_at(unformatted, unformatted_len);
  spec.name = text_at(name, name_len);
  spec.sequential = text_at(sequential, sequential_len);
  spec.named = answer_at(named);
  spec.opened = answer_at(opened);
  spec.recl_answer = answer_at(recl, static_cast<int16_t>(recl_kind));
  spec.nextrec = answer_at(nextrec, static_cast<int16_t>(nextrec_kind));
  spec.handle = answer_at(handle);
  spec.transparent = text_at(transparent, transparent_len);
  inquire(spec);
}
