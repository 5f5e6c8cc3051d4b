// INQUIRE by unit and by file: answers read from the unit table (or, for a
// file no unit holds, from the file system).  INQUIRE reports nothing.
#include "vexil/io/stream_ops.h"
#include "vexil/io/unit_table.h"
#include "vexil/inquire.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vexil {

namespace {

// Only names of at most 1023 characters are compared with the unit table; unit_holding answers -1
// at once for a longer one, and the INQUIRE then falls back on the file system.
constexpr size_t kSearchedNameLimit = 1024;

struct Text {
  char* at;
  int32_t length;
};

// Filled by position from SPECIFIERS_FROM_ARGUMENTS, so the member order must match that list:
// swapping two neighbouring Text members would still compile and send answers to the wrong
// variables. A null pointer marks a specifier that gets no answer.
struct Specifiers {
  Text access, action, blank, delim, direct;
  int32_t* exist;
  Text form, formatted;
  int32_t* opened;
  Text name;
  int32_t* named;
  int32_t* nextrec;
  int32_t* number;
  Text pad, position, read, readwrite;
  int32_t* recl;
  Text sequential, unformatted, write;
};

// The specifier words of the entry points, in their order.
#define SPECIFIERS_FROM_ARGUMENTS                                                              \
  Specifiers {                                                                                 \
    {access, access_len}, {action, action_len}, {blank, blank_len}, {delim, delim_len},        \
        {direct, direct_len}, exist, {form, form_len}, {formatted, formatted_len}, opened,     \
        {name, name_len}, named, nextrec, number, {pad, pad_len}, {position, position_len},    \
        {read, read_len}, {readwrite, readwrite_len}, recl, {sequential, sequential_len},      \
        {unformatted, unformatted_len}, {write, write_len}                                     \
  }

// The answer, cut to the variable or filled with blanks.  A variable of
// length 0 or less receives nothing.
void put(Text variable, std::string_view answer) {
  if (!variable.at || variable.length <= 0) return;
  const size_t room = static_cast<size_t>(variable.length);
  const size_t n = std::min(room, answer.size());
  if (n > 0) std::memcpy(variable.at, answer.data(), n);
  // With "READ" and a variable of 6, n is 4 and two blanks follow; "SEQUENTIAL" in a variable of 3
  // leaves "SEQ" and this fills nothing.
  std::memset(variable.at + n, ' ', room - n);
}

void put(int32_t* variable, int32_t answer) {
  if (variable) *variable = answer;
}

const char* yes_no(bool yes) { return yes ? "YES" : "NO"; }
const char* yes_unknown(bool yes) { return yes ? "YES" : "UNKNOWN"; }

// The answer comes from the last operation recorded for the unit. Only after a backspace is the
// stream's offset consulted, so the slot must still have its stream.
const char* position_of(const UnitSlot& slot) {
  if (slot.rec.access == kDirect) return "UNDEFINED";
  switch (slot.rec.last_op) {
    case kAsis: return "ASIS";
    case kRewound: return "REWIND";
    case kAppend:
    case kWritten: return "APPEND";
    case kBackspaced: return stream_offset(slot.stream) == 0 ? "REWIND" : "UNKNOWN";
    default: return "UNKNOWN";
  }
}

// Any value other than exactly the read or the write one comes out as READWRITE.
const char* action_of(int32_t action) {
  return action == kActionRead ? "READ" : action == kActionWrite ? "WRITE" : "READWRITE";
}

const char* delim_of(const UnitRecord& rec) {
  if (rec.form == 1) return "UNDEFINED";
  return rec.modes.delim == kDelimQuote ? "QUOTE" : rec.modes.delim == kDelimApostrophe ? "APOSTROPHE" : "NONE";
}

// The caller must have checked that the slot has a stream.
void answer_connected(const Specifiers& s, int32_t unit, const UnitSlot& slot) {
  const UnitRecord& rec = slot.rec;
  const bool sequential = rec.access == kSequential;
  const bool unformatted = rec.form == 1;
  const auto action = static_cast<uint32_t>(rec.action);
  put(s.exist, 1);
  put(s.opened, 1);
  put(s.number, unit);
  put(s.named, rec.file_name != nullptr);
  // A unit without a file name gets an all-blank NAME; a string_view must not be built from a null
  // pointer.
  put(s.name, rec.file_name ? rec.file_name : "");
  put(s.access, sequential ? "SEQUENTIAL" : "DIRECT");
  put(s.sequential, yes_no(sequential));
  put(s.direct, yes_no(rec.access == kDirect));
  put(s.form, unformatted ? "UNFORMATTED" : "FORMATTED");
  put(s.formatted, yes_no(!unformatted));
  put(s.unformatted, yes_no(unformatted));
  put(s.recl, rec.recl);
  // A record number of 0 or less is answered as 1, while 7 stays 7.
  put(s.nextrec, rec.record_number > 0 ? rec.record_number : 1);
  put(s.blank, unformatted ? "UNDEFINED" : rec.modes.blank == kBlankZero ? "ZERO" : "NULL");
  put(s.position, position_of(slot));
  put(s.action, action_of(rec.action));
  put(s.read, yes_unknown(action & kActionRead));
  put(s.write, yes_unknown(action & kActionWrite));
  // All the bits must be present: a plain mask test would also say YES for a unit that can only be
  // read.
  put(s.readwrite, yes_unknown((action & kActionReadWrite) == kActionReadWrite));
  put(s.delim, delim_of(rec));
  put(s.pad, yes_no(rec.modes.pad == kPadYes));
}

// NAME=, RECL= and NEXTREC= are left as they are.
void answer_unconnected(const Specifiers& s, bool exists) {
  put(s.exist, exists);
  put(s.opened, 0);
  put(s.number, -1);
  put(s.named, 0);
  // The loop copies only address and length, so each put still fills the caller's variable.
  for (Text t : {s.access, s.form, s.blank, s.position, s.action, s.delim}) put(t, "UNDEFINED");
  for (Text t : {s.sequential, s.direct, s.formatted, s.unformatted, s.read, s.write, s.readwrite})
    put(t, "UNKNOWN");
  put(s.pad, "YES");
}

std::string_view trimmed(const char* text, int32_t length) {
  if (!text || length <= 0) return {};
  std::string_view v(text, static_cast<size_t>(length));
  const size_t first = v.find_first_not_of(' ');
  // An all-blank name ends here as an empty view; substr would throw if given npos.
  if (first == std::string_view::npos) return {};
  // For "  a.dat " the first kept index is 2 and the last 6, giving 5 characters. The view points
  // into the caller's text, which must outlive it.
  return v.substr(first, v.find_last_not_of(' ') - first + 1);
}

// The first connected unit whose file name is NAME exactly, or -1.
int32_t unit_holding(std::string_view name) {
  if (name.size() >= kSearchedNameLimit) return -1;
  for (int32_t unit = 0; unit < kUnitCount; ++unit) {
    const UnitSlot& slot = unit_table[unit];
    // disconnect_unit clears the stream, so closed units are passed over. The null test must
    // precede the comparison, which reads file_name up to its NUL.
    if (slot.stream && slot.rec.file_name && name == slot.rec.file_name) return unit;
  }
  return -1;
}

bool file_exists(std::string_view name) {
  // The host call stops at the first NUL and would otherwise test a shorter name than the one
  // asked about.
  if (name.find('\0') != std::string_view::npos) return false;
  // The view has no terminating NUL, hence the copy into a string.
  return ::access(std::string(name).c_str(), F_OK) == 0;
}

void inquire_unit(const Specifiers& s, int32_t unit) {
  const UnitSlot* slot = unit_slot(unit);
  if (slot && slot->stream)
    answer_connected(s, unit, *slot);
  else
    answer_unconnected(s, slot != nullptr);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_inquire_u(int32_t unit, VEXIL_INQUIRE_SPECIFIERS) {
  inquire_unit(SPECIFIERS_FROM_ARGUMENTS, unit);
  return 0;
}

RT_API int32_t f90_inquire_f(const char* file, int32_t file_len, VEXIL_INQUIRE_SPECIFIERS) {
  const Specifiers s = SPECIFIERS_FROM_ARGUMENTS;
  const std::string_view wanted = trimmed(file, file_len);
  const int32_t unit = unit_holding(wanted);
  // A connected file gets the same answers as an INQUIRE on its unit, NUMBER included.
  if (unit >= 0) {
    inquire_unit(s, unit);
    return 0;
  }
  answer_unconnected(s, file_exists(wanted));
  // These two must follow answer_unconnected, which has just set NAMED to 0 and leaves NAME alone.
  // NAME receives the trimmed form of the name asked about.
  put(s.named, 1);
  put(s.name, wanted);
  return 0;
}

}  // extern "C"
