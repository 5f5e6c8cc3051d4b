// OPEN: decoding the specifiers, re-OPEN of a connected unit, and new
// connections.
#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/host_file.h"
#include "vexil/io/io_state.h"
#include "vexil/io/specifier.h"
#include "vexil/io/unit_table.h"
#include "vexil/storage.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vexil {

namespace {

// A name needs room for its terminator, so the longest one connect accepts has 1023 bytes.
constexpr size_t kNameLimit = 1024;

// The specifiers as the entry points receive them, still undecoded. Both entry points fill this by
// position, so the field order must match their initializer lists. A null recl means RECL= was
// absent.
struct OpenArgs {
  int32_t unit;
  Specifier file, status, access, form;
  const int32_t* recl;
  Specifier blank, position, action, delim, pad;
  int32_t err_flag;
};

// The decoded OPEN, with the defaults for absent specifiers.
struct OpenRequest {
  std::string_view file;  // trimmed
  bool file_given = false;
  int32_t status = kUnknown;
  int32_t access = kSequential;
  // 0 is formatted and 1 unformatted. The default depends on ACCESS=, so decode sets it again.
  int32_t form = 0;
  int32_t recl = 0;
  int32_t position = kAsis;
  int32_t action = kActionReadWrite;
  bool action_given = false;
  Modes modes{.delim = kDelimNone, .blank = kBlankNull, .pad = kPadYes};
};

// Strips blanks at both ends and keeps inner ones: "  a b " gives "a b". The result points into
// the caller's text and owns nothing. An absent or all-blank specifier gives an empty view;
// file_given tells the two apart.
std::string_view trimmed(Specifier spec) {
  if (!spec.given() || spec.length <= 0) return {};
  std::string_view v(spec.text, static_cast<size_t>(spec.length));
  size_t first = v.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return v.substr(first, v.find_last_not_of(' ') - first + 1);
}

// Needs access and form already decoded, since they choose what an absent RECL= means: 171 for
// direct access, otherwise the default length for the form. A given length must be at least 1, or
// the result is 213.
int32_t decode_recl(const OpenArgs& a, OpenRequest& r) {
  if (!a.recl) {
    if (r.access == kDirect) return 171;
    r.recl = r.form == 0 ? kDefaultFormattedRecl : kDefaultUnformattedRecl;
    return 0;
  }
  if (*a.recl <= 0) return 213;
  r.recl = *a.recl;
  return 0;
}

// Decodes in the order the conditions are reported; 0 or the first code.
int32_t decode(const OpenArgs& a, OpenRequest& r) {
  r.file_given = a.file.given();
  r.file = trimmed(a.file);
  if (!decode_keyword(a.status, {{"OLD", kOld}, {"NEW", kNew}, {"SCRATCH", kScratch},
                                 {"REPLACE", kReplace}, {"UNKNOWN", kUnknown}}, r.status))
    return 163;
  if (!decode_keyword(a.access, {{"SEQUENTIAL", kSequential}, {"DIRECT", kDirect}}, r.access))
    return 164;
  // An absent FORM= leaves this value alone, so ACCESS='DIRECT' by itself gives an unformatted
  // unit and sequential access a formatted one.
  r.form = r.access == kDirect ? 1 : 0;
  if (!decode_keyword(a.form, {{"FORMATTED", 0}, {"UNFORMATTED", 1}}, r.form)) return 165;
  if (int32_t code = decode_recl(a, r)) return code;
  if (!decode_keyword(a.blank, {{"NULL", kBlankNull}, {"ZERO", kBlankZero}}, r.modes.blank)) return 166;
  if (!decode_keyword(a.position, {{"ASIS", kAsis}, {"REWIND", kRewound}, {"APPEND", kAppend}},
                      r.position))
    return 167;
  r.action_given = a.action.given();
  if (!decode_keyword(a.action, {{"READWRITE", kActionReadWrite}, {"READ", kActionRead},
                                 {"WRITE", kActionWrite}}, r.action))
    return 168;
  // Presence alone is refused here, before the value is looked at: even DELIM='NONE' is fatal on
  // an unformatted file.
  if (a.delim.given() && r.form == 1)
    fatal("The DELIM= specifier is not allowed for an UNFORMATTED file");
  if (!decode_keyword(a.delim, {{"NONE", kDelimNone}, {"QUOTE", kDelimQuote}, {"APOSTROPHE", kDelimApostrophe}},
                      r.modes.delim))
    return 169;
  if (a.pad.given() && r.form == 1)
    fatal("The PAD= specifier is not allowed for an UNFORMATTED file");
  if (!decode_keyword(a.pad, {{"YES", kPadYes}, {"NO", kPadNo}}, r.modes.pad)) return 170;
  set_modes(r.modes);
  return 0;
}

// FILE= names compare as exact bytes.
bool same_file(const char* connected, std::string_view file) {
  // The view has no terminator, so the lengths must agree before memcmp may read that many bytes
  // from both. A unit without a name matches no file.
  return connected && std::strlen(connected) == file.size() &&
         std::memcmp(connected, file.data(), file.size()) == 0;
}

void take_modes(UnitRecord& rec, const OpenRequest& r) {
  rec.modes = r.modes;
}

// Without ACTION=, a file that may not be written is connected for reading:
// a re-OPEN without ACTION= then asks for what the unit has.
bool same_action(const UnitRecord& rec, const OpenRequest& r) {
  if (r.action == rec.action) return true;
  // An explicit ACTION= must equal the unit's own action; only an absent one may be reconciled
  // with a unit connected for reading.
  if (r.action_given || rec.action != kActionRead || !rec.file_name) return false;
  // Only a refusal for permission or a read-only file system counts. Another failure, such as a
  // file that has since been removed, leaves the actions different.
  return ::access(rec.file_name, W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// OPEN of a connected unit with its own file: only BLANK=, DELIM= and PAD=
// may change.
int32_t reopen(int32_t unit, const OpenRequest& r) {
  UnitSlot& slot = unit_table[unit];
  UnitRecord& rec = slot.rec;
  // The unit's status is the one connect stored, where NEW and REPLACE became OLD. A file opened
  // with STATUS='NEW' can thus be re-opened with 'OLD', while a second 'NEW' gives 157.
  if (r.status != rec.status) return ioerr(157, unit);
  if (r.access != rec.access) return ioerr(158, unit);
  if (r.form != rec.form) return ioerr(159, unit);
  if (r.recl != rec.recl) return ioerr(160, unit);
  if (!same_action(rec, r)) return ioerr(161, unit);
  // A re-OPEN moves nothing, so POSITION= must describe where the unit already is: REWIND needs
  // offset 0, and APPEND needs a write as the last operation.
  const bool position_ok = r.position == kAsis ||
                           (r.position == kRewound && slot.stream->offset() == 0) ||
                           (r.position == kAppend && rec.last_op == kWritten);
  if (!position_ok) return ioerr(162, unit);
  // Reached only after every comparison has passed, so a refused re-OPEN leaves the unit's modes
  // unchanged.
  take_modes(rec, r);
  return 0;
}

// A zero err means the host gave no error number, and 183 is reported instead.
int32_t open_failure(int32_t unit, int32_t err) {
  return err ? host_error(unit, err) : ioerr(183, unit);
}

// The copy includes the terminator and belongs to the unit record; the next connect on the unit
// releases it with DeAlloc.
char* copy_name(const std::string& name) {
  auto* copy = static_cast<char*>(Alloc(static_cast<int32_t>(name.size() + 1)));
  if (!copy) fatal("Out of memory");
  std::memcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}

// The record buffer holds RECL characters and a terminator; its size is
// worked out in 64 bits, since RECL may be the largest INTEGER.
char* record_buffer(int32_t recl) {
  // For a recl of 2147483647 this is 2147483648, which does not fit the allocator's 32-bit size,
  // so the request ends as out of memory without calling Alloc.
  const int64_t bytes = int64_t{recl} + 1;
  void* buffer = bytes <= INT32_MAX ? Alloc(static_cast<int32_t>(bytes)) : nullptr;
  if (!buffer) fatal("Out of memory");
  return static_cast<char*>(buffer);
}

// Opens the host file first and changes the slot only once that has succeeded, so an OPEN that
// fails with a condition leaves the slot as it was. Without FILE=, unit 7 gets the name "fort.7";
// a scratch file is requested without a name.
int32_t connect(int32_t unit, const OpenRequest& r, int32_t share) {
  HostOpenRequest request;
  if (r.status != kScratch) {
    request.name = r.file_given ? std::string(r.file) : "fort." + std::to_string(unit);
    if (request.name.size() >= kNameLimit) return ioerr(174);
  }
  request.status = r.status;
  request.action = r.action;
  request.action_given = r.action_given;
  request.share = share;
  HostOpenResult opened = open_host_file(request);
  if (opened.code) return ioerr(opened.code);
  if (!opened.stream) return open_failure(unit, opened.host_errno);
  if (r.position == kAppend && opened.positionable)
    if (int32_t err = opened.stream->seek_end()) {
      // No slot holds the stream yet, so it has to be closed here or it would leak.
      UnitStream::close(opened.stream);
      return open_failure(unit, err);
    }
  UnitSlot& slot = unit_table[unit];
  // Read before the record is reset below, which would lose the flag; it is put back with the
  // other flags.
  const bool preconnected = slot.rec.has(kPreconnected);
  // The record holds the pointers to both blocks, so they are released before it is overwritten.
  DeAlloc(slot.rec.buffer, 0);
  DeAlloc(slot.rec.file_name, 0);
  UnitRecord& rec = slot.rec;
  rec = UnitRecord{};
  rec.recl = r.recl;
  rec.access = r.access;
  rec.action = opened.action;
  // The position shares this field with the transfer states, just as f90_rewind stores kRewound
  // here.
  rec.last_op = r.position;
  rec.form = r.form;
  rec.status = (r.status == kNew || r.status == kReplace) ? int32_t{kOld} : r.status;
  take_modes(rec, r);
  rec.buffer = record_buffer(r.recl);
  rec.file_name = copy_name(opened.name);
  rec.regular_file = opened.regular_file;
  // Every unit connected by OPEN can be rewound and backspaced.
  rec.flags |= kPositionable | (preconnected ? uint32_t{kPreconnected} : 0u);
  // A non-null stream is what marks the unit as connected, so it is stored after the record has
  // been filled.
  slot.stream = opened.stream;
  return 0;
}

// Checks and decodes the statement, then chooses between reopen and connect. A connected unit goes
// to reopen when FILE= is absent or names its own file; with another file it is closed first and
// then connected anew.
int32_t open_unit(const OpenArgs& a, int32_t share) {
  check_not_in_transfer();
  set_handling(a.err_flag != 0, false, false);
  // Must come before the unit is used as an index into unit_table.
  if (!unit_in_range(a.unit)) return ioerr(147, a.unit);
  OpenRequest r;
  if (int32_t code = decode(a, r)) return ioerr(code);
  if (r.file_given && r.status == kScratch) return ioerr(156);
  UnitSlot& slot = unit_table[a.unit];
  if (slot.stream && r.file_given && !same_file(slot.rec.file_name, r.file)) {
    if (f90_close(a.unit, nullptr, 0, a.err_flag) != 0) return io_state.iostat;
    // Conditions from here on follow this OPEN's error flag again, whatever handling the close
    // set.
    set_handling(a.err_flag != 0, false, false);
  }
  // The stream is tested anew because the close above may have disconnected the unit.
  if (slot.stream) return reopen(a.unit, r);
  return connect(a.unit, r, share);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_open(int32_t unit, const char* file, int32_t file_len, const char* status,
                        int32_t status_len, const char* access, int32_t access_len,
                        const char* form, int32_t form_len, const int32_t* recl,
                        const char* blank, int32_t blank_len, const char* position,
                        int32_t position_len, const char* action, int32_t action_len,
                        const char* delim, int32_t delim_len, const char* pad, int32_t pad_len,
                        int32_t err_flag) {
  return open_unit({unit, {file, file_len}, {status, status_len}, {access, access_len},
                    {form, form_len}, recl, {blank, blank_len}, {position, position_len},
                    {action, action_len}, {delim, delim_len}, {pad, pad_len}, err_flag},
                   kShareCompat);
}

RT_API int32_t f90_open_s(int32_t unit, const char* file, int32_t file_len, const char* status,
                          int32_t status_len, const char* access, int32_t access_len,
                          const char* form, int32_t form_len, const int32_t* recl,
                          const char* blank, int32_t blank_len, const char* position,
                          int32_t position_len, const char* action, int32_t action_len,
                          const char* delim, int32_t delim_len, const char* pad, int32_t pad_len,
                          const char* share, int32_t share_len, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t, int32_t err_flag) {
  // Repeats the first steps of open_unit because SHARE= is decoded before that call, and an
  // unknown value must already be reported under this statement's error flag.
  check_not_in_transfer();
  set_handling(err_flag != 0, false, false);
  int32_t mode = kShareCompat;
  if (!decode_keyword({share, share_len},
                      {{"COMPAT", kShareCompat}, {"DENYRW", kShareDenyRW},
                       {"DENYWR", kShareDenyWR}, {"DENYRD", kShareDenyRD},
                       {"DENYNONE", kShareDenyNone}},
                      mode))
    return ioerr(215);
  return open_unit({unit, {file, file_len}, {status, status_len}, {access, access_len},
                    {form, form_len}, recl, {blank, blank_len}, {position, position_len},
                    {action, action_len}, {delim, delim_len}, {pad, pad_len}, err_flag},
                   mode);
}

}  // extern "C"
