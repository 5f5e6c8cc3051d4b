// OPEN and CLOSE: the specifiers checked in the order their errors are
// reported, then the file or device connected or let go.
#include "ombra/io/connection.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "ombra/errors.h"
#include "ombra/files.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/units.h"
#include "ombra/lib/file_handles.h"
#include "ombra/frame/fortran_string.h"

namespace ombra::io {

namespace {

// I/O error numbers (the message is the number + 50).
enum Error : int {
  kBadUnit = 10, kBadRecl = 19, kBadAccess = 30, kCombination = 31, kAnsiRecl = 32, kOnlyBlank = 34,
  kScratchKept = 42, kBadFiletype = 48, kNoFile = 53, kNoRecl = 56, kExists = 57, kLengthMismatch = 58,
  kRenameExists = 75, kAnsiStatus = 76, kMissing = 78, kPermission = 88, kBadName = 94, kNotDirectory = 96,
  kBadForm = 101, kBadStatus = 102, kBadBlank = 103, kDriver = 105, kReadOnlyDelete = 123,
};
// The values are the positions of the words in kAccessList, as those of Form and Status are in
// their lists, so a result of keyword() compares with them directly; 0 stands for a specifier left
// out. Reordering a list without its enum would change what each word does.
enum Access { kDirect = 1, kSequential = 2, kTransparent = 3 };
enum Form { kUnformatted = 1, kFormatted = 2, kPrinterForm = 3 };
enum Status { kUnknown = 1, kModify = 2, kNew = 3, kAppend = 4, kScratch = 5, kOld = 6, kReadOnly = 7 };
enum Device { kRoutine = 0, kConsole = 1, kSequentialFile = 7, kDirectFile = 8, kPrinterFile = 9 };

// Every list must end in a blank: keyword() steps past the blank after each word, and without a
// last one it would never reach the end of the list.
constexpr const char* kAccessList = "DIRECT SEQUENTIAL TRANSPARENT ";
constexpr const char* kBlankList = "ZERO NULL ";
constexpr const char* kFormList = "UNFORMATTED FORMATTED PRINTER ";
constexpr const char* kStatusList = "UNKNOWN MODIFY NEW APPEND SCRATCH OLD READONLY ";
constexpr const char* kCloseList = "KEEP DELETE ";
constexpr const char* kFiletypeList =
    "TTY PTR MPC SLP MT0 MT1 MT2 MT3 MT4 MT5 MT6 MT7 MLP FSC FSU SCR PTP MT10 MT11 MT12 MT13 TTYCO MT14 MT15 MT16 "
    "MT17 VERSATEC ";
// Device codes by FILETYPE= position 1-27.
constexpr int kFiletypeDevice[28] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 10, 10, 10, 10, 6, 7,
                                     8, 9, 2, 10, 10, 10, 10, 1, 10, 10, 10, 10, 6};
// The longest name taken for FILE= and RENAME=, and the size of the buffer CLOSE reads a unit's
// path into.
constexpr size_t kNameLength = 256;
constexpr uint32_t kConsoleOutput = 0xE0810001u;
// What a re-OPEN without FILE= must leave as it is. The BLANK= bit is left out of the mask, so a
// change of it alone passes the comparison in check().
constexpr uint32_t kDescription = OMBRA_UNIT_DEVICE | OMBRA_UNIT_TRANSPARENT | OMBRA_UNIT_APPEND |
                                  OMBRA_UNIT_SCRATCH | OMBRA_UNIT_DIRECT | OMBRA_UNIT_FORMATTED;
constexpr int16_t kHostNoEntry = ENOENT, kHostDenied = EACCES, kHostExists = EEXIST, kHostNotDirectory = ENOTDIR;
constexpr int kScratchAttempts = 1000;

// The result is a view of the program's own characters without their trailing blanks; what must
// outlast the statement's text is copied into a string by the caller.
std::string_view text_of(Text t) {
  return trim_right(fstr(reinterpret_cast<const char*>(static_cast<uintptr_t>(t.address)), t.length));
}

bool is_file_device(int d) { return d == kSequentialFile || d == kDirectFile || d == kPrinterFile; }

// The index is not checked here; open_unit and close_unit_statement test valid_unit before they
// come to it.
uint32_t& unit_entry_of(int unit) { return IOF77_h_.unit_table[unit]; }

// The operating-system error of an OPEN: a name through a non-directory
// has its own message.
void open_host_error(int16_t error) {
  if (error == kHostNotDirectory) io_error(kNotDirectory);
  else host_error(error, "OPEN@ ");
}

// Handles 0 to 2 are left open, which covers the 0 of a unit connected without opening a file. An
// error of the close is dropped.
void close_handle(int16_t handle) {
  int16_t error = 0;
  if (handle > 2) CLOSEF_h(&handle, &error);
}

// The values of an OPEN after the lookups, defaults and (for a re-OPEN of
// a connected unit without FILE=) what the unit already has.
struct Plan {
  // Each is a keyword() position, with 0 for not given until check() or inherit() fills it in.
  int access, blank, form, status, filetype;
  bool reconnect = false;
  std::string name;
  bool file_given = false;
  int32_t recl = 0;
  bool recl_given = false;
  uint32_t bits = 0;  // the entry without handle and connection marks
  int device = kSequentialFile;
};

// A re-OPEN without FILE= keeps what the statement does not give.
void inherit(Plan& p, uint32_t entry, int unit) {
  // Only values still 0 are filled, so what the statement gives wins over what the unit has.
  if (p.access == 0) p.access = (entry & OMBRA_UNIT_DIRECT) ? kDirect : (entry & OMBRA_UNIT_TRANSPARENT) ? kTransparent
                                                                                                        : kSequential;
  if (p.form == 0)
    p.form = device_of(entry) == kPrinterFile ? kPrinterForm : (entry & OMBRA_UNIT_FORMATTED) ? kFormatted : kUnformatted;
  if (p.status == 0) p.status = (entry & OMBRA_UNIT_APPEND) ? kAppend : (entry & OMBRA_UNIT_SCRATCH) ? kScratch : kModify;
  // The length is taken over only where it was required or given; the default length of other
  // units is not passed off as a RECL=.
  if (!p.recl_given && (entry & (OMBRA_UNIT_DIRECT | OMBRA_UNIT_RECL_GIVEN))) {
    p.recl = IOF77_h_.recl[unit];
    p.recl_given = true;
  }
}

// Steps up to the connection: false after an error.
bool check(const OpenRequest& r, Plan& p) {
  auto& s = io();
  // All lookups come before the first test, so the order of the tests below alone decides which of
  // several bad words is reported.
  p.access = keyword(r.access, kAccessList);
  p.blank = keyword(r.blank, kBlankList);
  p.form = keyword(r.form, kFormList);
  p.status = keyword(r.status, kStatusList);
  p.filetype = keyword(r.filetype, kFiletypeList);
  // io_error comes back only when no label took the error; the comma then makes the result false,
  // and open_unit stops before it changes the unit.
  if (p.status < 0) return io_error(kBadStatus), false;
  if (p.form < 0) return io_error(kBadForm), false;
  if (p.access < 0) return io_error(kBadAccess), false;
  if (p.blank < 0) return io_error(kBadBlank), false;
  if (p.filetype < 0) return io_error(kBadFiletype), false;
  // Judged by the address, not the text: FILE=' ' counts as given with an empty name, which gets
  // past the status checks here and is refused by open_file with error 94.
  p.file_given = r.file.address != 0;
  if (p.file_given) {
    const std::string_view name = text_of(r.file);
    if (name.size() > kNameLength) return io_error(kBadName), false;
    p.name = name;
  }
  p.recl_given = r.recl_given;
  p.recl = r.recl;
  const uint32_t entry = unit_entry_of(s.current_unit);
  // An explicit STATUS='SCRATCH' asks for a new file, so it goes through the full close and open
  // even on a connected unit.
  p.reconnect = (entry & OMBRA_UNIT_CONNECTED) && !p.file_given && p.status != kScratch;
  // Taken before inherit() and the defaults fill in the status, after which a given one could not
  // be told from a derived one.
  const bool explicit_status = p.status != 0;
  if (p.reconnect) inherit(p, entry, s.current_unit);
  // Access is settled before form, whose default depends on it: FORMATTED for sequential,
  // UNFORMATTED for direct and transparent.
  if (p.access == 0) p.access = kSequential;
  if (p.form == 0) p.form = p.access == kSequential ? kFormatted : kUnformatted;
  const bool printer = p.form == kPrinterForm;
  if (printer && (p.status == kReadOnly || p.access == kDirect)) return io_error(kCombination), false;
  if (p.form != kUnformatted) p.bits |= OMBRA_UNIT_FORMATTED;
  // FILETYPE='FSU' is word 15 of its list and kFiletypeDevice[15] is 8, a direct file. Without
  // FILETYPE= the unit gets a sequential file.
  p.device = p.filetype > 0 ? kFiletypeDevice[p.filetype] : kSequentialFile;
  // A unit on something other than a file stays on that device when the re-OPEN names no
  // FILETYPE=.
  if (p.reconnect && p.filetype == 0 && !is_file_device(device_of(entry))) p.device = device_of(entry);
  if (p.device == kConsole) {
    if (p.form == kUnformatted || p.access == kDirect || (explicit_status && p.status != kUnknown))
      return io_error(kBadAccess), false;
    return true;
  }
  if (p.access == kDirect) p.device = kDirectFile;
  if (printer) p.device = kPrinterFile;
  // FILETYPE='PTR' gives device 2, so with FILE= and formatted sequential access it is refused
  // with error 31.
  if (p.access == kSequential && p.form != kUnformatted && p.file_given && !is_file_device(p.device))
    return io_error(kCombination), false;
  if (p.access == kTransparent) p.bits |= OMBRA_UNIT_TRANSPARENT;
  if (p.access == kDirect) {
    if (!is_file_device(p.device)) return io_error(kCombination), false;
    p.bits |= OMBRA_UNIT_DIRECT;
  }
  if (p.blank != 0 && p.form == kUnformatted) return io_error(kBadBlank), false;
  // NULL is the default: a missing BLANK= (0) and NULL (2) both set the bit, and only ZERO (1)
  // leaves it clear.
  if (p.blank != 1) p.bits |= OMBRA_UNIT_BLANK_NULL;
  if (p.status == 0) p.status = kUnknown;
  // UNKNOWN is resolved here, so the switch below never meets it. An OPEN of an unconnected unit
  // with neither FILE= nor STATUS= thus becomes a scratch file.
  if (p.status == kUnknown) p.status = p.file_given || p.reconnect ? kModify : kScratch;
  if (s.ansi_flag && explicit_status && (p.status == kReadOnly || p.status == kAppend || p.status == kModify))
    return io_error(kAnsiStatus), false;
  switch (p.status) {
    case kAppend:
    case kModify:
      if (!p.reconnect) {
        if (!is_file_device(p.device)) return io_error(kCombination), false;
        if (!p.file_given) return io_error(kNoFile), false;
      }
      if (p.status == kAppend) {
        if (p.access == kDirect) return io_error(kCombination), false;
        p.bits |= OMBRA_UNIT_APPEND;
      }
      break;
    case kNew:
    case kOld:
    case kReadOnly:
      if (p.file_given) {
        SET_ERRSTRG_h(p.name.data(), static_cast<int32_t>(p.name.size()));
        // Existence by the name's status: opening it could wait on a FIFO.
        struct stat st;
        // NEW is not looked up here: open_file learns of an existing file from the creation
        // itself, which leaves no gap between test and creation.
        if (p.status != kNew && !p.name.empty() && ::stat(p.name.c_str(), &st) != 0) {
          // errno is saved at once, before another library call can change it.
          const auto e = static_cast<int16_t>(errno);
          if (e == kHostNoEntry) return io_error(kMissing), false;
          return open_host_error(e), false;
        }
      } else if (is_file_device(p.device) && !p.reconnect) {
        // Devices other than files need no name, and a re-OPEN already has its file.
        return io_error(kNoFile), false;
      }
      break;
    case kScratch:
      if (p.file_given) return io_error(kCombination), false;
      break;
    default: break;
  }
  if (p.reconnect) {
    const uint32_t wanted = p.bits | (static_cast<uint32_t>(p.device) << OMBRA_UNIT_DEVICE_SHIFT);
    if (((wanted ^ entry) & kDescription) != 0) return io_error(kOnlyBlank), false;
    // The length sits in its own table, outside the entry compared above. A direct unit opened
    // with RECL=80 and re-OPENed with RECL=100 fails here with error 34; without RECL=, inherit()
    // has supplied the 80.
    if (p.access == kDirect && p.recl != IOF77_h_.recl[s.current_unit]) return io_error(kOnlyBlank), false;
  }
  return true;
}

// Opens a scratch file under the next free temporary name, created for
// the owner alone and never over an existing file.
void open_scratch(int16_t* handle, int16_t* error) {
  // Another process may take the name between its choice and the creation; only that case tries
  // again. Success or any other error ends the loop, and after the last attempt the "exists" error
  // stays for open_file to report.
  for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
    char name[81] = {};
    TEMP_PATH_h(name, error, 80);
    if (*error) return;
    const std::string_view n = trim_right(std::string_view(name, 80));
    open_new_file(n.data(), static_cast<int32_t>(n.size()), true, handle, error);
    if (*error != kHostExists) return;
  }
}

// Opens the file; false after an error.
bool open_file(Plan& p, int16_t* handle) {
  int16_t error = 0;
  const auto len = static_cast<int32_t>(p.name.size());
  if (p.file_given) {
    if (p.name.empty()) return io_error(kBadName), false;
    if (p.status == kReadOnly) {
      OPENR_h(p.name.data(), handle, &error, len);
    } else if (p.status == kNew) {
      open_new_file(p.name.data(), len, false, handle, &error);
      if (error == kHostExists) return io_error(kExists), false;
    } else {
      OPENRW_h(p.name.data(), handle, &error, len);
      if (error == kHostNoEntry) return io_error(kBadName), false;
      // A file that may not be written is tried again for reading only. The bits go into the
      // unit's entry, so a later CLOSE with STATUS='DELETE' is refused with error 123.
      if (error == kHostDenied) {
        p.bits |= OMBRA_UNIT_READONLY | OMBRA_UNIT_READING;
        OPENR_h(p.name.data(), handle, &error, len);
      }
    }
  } else if (is_file_device(p.device)) {
    // Any other device without FILE= opens nothing: handle and error both stay 0.
    open_scratch(handle, &error);
  }
  if (error) return open_host_error(error), false;
  return true;
}

// The record count of a direct file; false (the handle closed) after 108.
bool size_direct(const Plan& p, int16_t handle, int unit) {
  int32_t size = 0;
  int16_t error = 0;
  FPOS_EOF_h(&handle, &size, &error);
  // The handle is closed before the report, as the report may resume at ERR= and never come back;
  // the entry does not hold the handle yet, so nothing else would close it.
  if (error) return close_handle(handle), host_error(error, "OPEN@ "), false;
  // An APPEND unit that is not direct needs only the call above; the record arithmetic is for
  // direct files.
  if (!(p.bits & OMBRA_UNIT_DIRECT)) return true;
  // A formatted record takes two bytes more than RECL=: with RECL=80 it is 82 bytes, so a file of
  // 820 bytes holds 10 records and one of 825 fails with error 58. The divisor is never 0, since
  // open_unit has already held the length to 1 to 32768.
  const int64_t record = int64_t{p.recl} + ((p.bits & OMBRA_UNIT_FORMATTED) ? 2 : 0);
  bool fits = size % record == 0;
  // A size that divides evenly may do so by chance, so the first record is read too: the position
  // after it must be exactly one record from the start. This overwrites the statement's record
  // buffer. An empty file has nothing to read and passes with 0 records.
  if (fits && size > 0 && (p.bits & OMBRA_UNIT_FORMATTED)) {
    const int32_t start = 0;
    int32_t at = 0, got = 0;
    FPOS_h(&handle, &start, &at, &error);
    const int32_t room = OMBRA_RECORD_BUFFER;
    if (!error) READFA1_h(io().buffer, &room, &handle, &got, &error, room);
    if (!error) RFPOS_h(&handle, &at, &error);
    fits = !error && at == record;
  }
  if (!fits) return close_handle(handle), io_error(kLengthMismatch), false;
  IOF77_h_.record_count[unit] = static_cast<int32_t>(size / record);
  return true;
}

}  // namespace

// The whole word must match, with no abbreviations: "old  " gives 6 in kStatusList, "OL" gives -1.
// A text that is given but blank also gives -1, not the 0 of an absent one.
int keyword(Text t, const char* list) {
  if (t.address == 0) return 0;
  std::string word(text_of(t));
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  int position = 1;
  for (std::string_view rest(list); !rest.empty(); ++position) {
    const size_t blank = rest.find(' ');
    if (rest.substr(0, blank) == word) return position;
    rest.remove_prefix(blank + 1);
  }
  return -1;
}

bool call_driver(uint32_t routine, int32_t capacity, int32_t& length, int16_t operation) {
  using Routine = void (*)(char*, const int32_t*, int32_t*, const int16_t*, int16_t*);
  // A missing routine and one that sets its error word end the same way. In this file OPEN passes
  // operation 6 and CLOSE 7.
  int16_t error = 0;
  if (routine) reinterpret_cast<Routine>(static_cast<uintptr_t>(routine))(io().buffer, &capacity, &length, &operation, &error);
  if (!routine || error) return io_error(kDriver), false;
  return true;
}

// check() settles the request without touching the unit's entry. Then a re-OPEN only rewrites that
// entry, while any other OPEN closes the old connection, opens the new one and stores the entry
// last.
void open_unit(const OpenRequest& r) {
  auto& s = io();
  const int unit = s.current_unit;
  if (!valid_unit(unit)) return io_error(kBadUnit);
  Plan p{};
  if (!check(r, p)) return;
  uint32_t& entry = unit_entry_of(unit);
  if (p.device == kConsole && p.reconnect && device_of(entry) == kConsole) {
    // A console unit stays the input or output it is; BLANK= may change.
    entry = (entry & ~OMBRA_UNIT_BLANK_NULL) | (p.bits & OMBRA_UNIT_BLANK_NULL);
    return;
  }
  if (p.device == kConsole) {
    if (entry & OMBRA_UNIT_CONNECTED) close_before_reconnect();
    // The close returns nothing, so the error word is the only sign that it failed with IOSTAT=
    // set.
    if (s.error_word) return;
    entry = kConsoleOutput;
    IOF77_h_.recl[unit] = OMBRA_RECORD_BUFFER;
    IOF77_h_.record_number[unit] = 0;
    return;
  }
  if (p.reconnect) {
    // No file is opened: the handle and these marks carry over from the old entry, and all else
    // comes from the plan.
    const uint32_t kept = entry & (OMBRA_UNIT_HANDLE | OMBRA_UNIT_READONLY | OMBRA_UNIT_RECL_GIVEN | OMBRA_UNIT_OPENED);
    entry = kept | p.bits | (static_cast<uint32_t>(p.device) << OMBRA_UNIT_DEVICE_SHIFT) | OMBRA_UNIT_CONNECTED;
    IOF77_h_.record_number[unit] = 0;
    return;
  }
  // The old file goes before the new one is opened, so an error found further down, such as a
  // missing RECL=, comes after the former connection has been let go.
  if (entry & OMBRA_UNIT_CONNECTED) {
    close_before_reconnect();
    if (s.error_word) return;
  }
  p.bits |= OMBRA_UNIT_OPENED;
  if (p.status == kScratch) p.bits |= OMBRA_UNIT_SCRATCH;
  if (p.access == kDirect) {
    if (!p.recl_given) return io_error(kNoRecl);
  } else if (!p.recl_given) {
    p.recl = OMBRA_RECORD_BUFFER;
  } else {
    if (s.ansi_flag) return io_error(kAnsiRecl);
    p.bits |= OMBRA_UNIT_RECL_GIVEN;
    // A sequential file with RECL= shares the device code of direct files but lacks the direct
    // bit, so size_direct is not asked to count its records.
    if (p.device == kSequentialFile) p.device = kDirectFile;
  }
  // Compared unsigned: a length of 0 or below is as wrong as one too long.
  if (static_cast<uint32_t>(p.recl) - 1u > 32767u) return io_error(kBadRecl);
  int16_t handle = 0;
  // A device routine takes the place of the file: nothing is opened and the handle stays 0.
  if (r.device_routine) {
    IOF77_h_.driver[unit] = r.device_routine;
    p.device = kRoutine;
    int32_t length = 0;
    if (!call_driver(r.device_routine, 1, length, 6)) return void(IOF77_h_.driver[unit] = 0);
  } else {
    if (p.status == kReadOnly) p.bits |= OMBRA_UNIT_READONLY | OMBRA_UNIT_READING;
    if (!open_file(p, &handle)) return;
    if ((p.bits & (OMBRA_UNIT_APPEND | OMBRA_UNIT_DIRECT)) && !size_direct(p, handle, unit)) return;
  }
  // The cast to 16 unsigned bits keeps a handle's sign from spreading into the device and flag
  // bits above it.
  entry = static_cast<uint16_t>(handle) | (static_cast<uint32_t>(p.device) << OMBRA_UNIT_DEVICE_SHIFT) | p.bits |
          OMBRA_UNIT_CONNECTED;
  IOF77_h_.recl[unit] = p.recl;
  IOF77_h_.record_number[unit] = 0;
}

// With neither STATUS= nor RENAME= the file is kept, except a scratch file, which is still erased.
void close_before_reconnect() { close_unit_statement({}, {}); }

// The status word is checked first, so a bad one is an error even for a unit that is not
// connected; with a good one such a CLOSE does nothing.
void close_unit_statement(Text status_text, Text rename) {
  auto& s = io();
  const int status = keyword(status_text, kCloseList);
  if (status < 0) return io_error(kBadStatus);
  const int unit = s.current_unit;
  if (!valid_unit(unit)) return;
  uint32_t& entry = unit_entry_of(unit);
  if (!(entry & OMBRA_UNIT_CONNECTED)) return;
  const int device = device_of(entry);
  if (device == kRoutine && IOF77_h_.driver[unit]) {
    int32_t length = 0;
    // When the routine fails, the entry is left as it was and the unit stays connected.
    if (!call_driver(IOF77_h_.driver[unit], 1, length, 7)) return;
    entry = 0;
    IOF77_h_.driver[unit] = 0;
    return;
  }
  bool erase = status == 2;
  if (entry & OMBRA_UNIT_SCRATCH) {
    // A scratch file is erased whether or not STATUS= says DELETE; only an explicit KEEP is an
    // error.
    if (status == 1) return io_error(kScratchKept);
    erase = true;
  } else if ((entry & OMBRA_UNIT_READONLY) && status == 2) {
    return io_error(kReadOnlyDelete);
  }
  // RENAME= on a scratch unit is passed over without an error, as the file is about to go.
  const bool renaming = rename.address != 0 && !(entry & OMBRA_UNIT_SCRATCH);
  std::string new_name;
  if (renaming) {
    const std::string_view n = text_of(rename);
    if (n.empty() || n.size() > kNameLength) return io_error(kBadName);
    new_name = n;
  }
  const auto handle = static_cast<int16_t>(entry & OMBRA_UNIT_HANDLE);
  char path[kNameLength + 1] = {};
  bool named = false;
  int16_t error = 0;
  if (is_file_device(device) && (erase || renaming)) {
    // The path is found through the open handle, so it must be fetched before close_unit; erasing
    // and renaming then work by name on the closed file.
    GET_PATH_h(&handle, path, &error, kNameLength);
    named = error == 0;
  }
  // A named device opened on a file holds its handle too.
  if (!is_file_device(device)) close_handle(handle);
  // Bytes the file could not take are reported unless the file goes.
  const int16_t unwritten = close_unit(unit);
  IOF77_h_.driver[unit] = 0;
  if (unwritten && !(named && erase)) write_failure(unwritten, "CLOSE@");
  // After a failed write a file to be renamed keeps its old name.
  if (!named || s.error_word) return;
  const std::string_view old_name = trim_right(std::string_view(path, kNameLength));
  const auto old_len = static_cast<int32_t>(old_name.size());
  if (renaming) {
    RENAME_h(old_name.data(), new_name.data(), &error, old_len, static_cast<int32_t>(new_name.size()));
    if (error == kHostExists) return io_error(kRenameExists);
  } else {
    ERASE_h(old_name.data(), &error, old_len);
    // A file that is already gone counts as erased.
    if (error == kHostNoEntry) error = 0;
  }
  if (error == kHostDenied) return io_error(kPermission);
  if (error) host_error(error, "CLOSE@");
}

}  // namespace ombra::io

using namespace ombra::io;

namespace {
// Absence is told by the flag, not by the pointer, and becomes address 0, which keyword() and
// check() test for. The address is kept in 32 bits and widened again by text_of.
Text text_if(const char* address, int32_t given, int32_t length) {
  if (!given) return {};
  return {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)), length};
}
}  // namespace

extern "C" {

// RECL= is absent when its pointer is null; the other specifiers each have a flag. The lengths of
// the texts come last, in the order of the texts themselves.
RT_API void OPEN_h(const int32_t* recl, const char* access, int32_t access_given, const char* blank,
                   int32_t blank_given, const char* form, int32_t form_given, const char* status,
                   int32_t status_given, const char* file, int32_t file_given, const char* filetype,
                   int32_t filetype_given, uint32_t routine, int32_t routine_given, int32_t access_len,
                   int32_t blank_len, int32_t form_len, int32_t status_len, int32_t file_len,
                   int32_t filetype_len) {
  OpenRequest r;
  r.recl_given = recl != nullptr;
  r.recl = recl ? *recl : 0;
  r.access = text_if(access, access_given, access_len);
  r.blank = text_if(blank, blank_given, blank_len);
  r.form = text_if(form, form_given, form_len);
  r.status = text_if(status, status_given, status_len);
  r.file = text_if(file, file_given, file_len);
  r.filetype = text_if(filetype, filetype_given, filetype_len);
  r.device_routine = routine_given ? routine : 0;
  open_unit(r);
}

RT_API void CLOSE_h(const char* status, int32_t status_given, const char* rename, int32_t rename_given,
                    int32_t status_len, int32_t rename_len) {
  close_unit_statement(text_if(status, status_given, status_len), text_if(rename, rename_given, rename_len));
}

RT_API void CLOS1_h() { close_before_reconnect(); }

}  // extern "C"
