// The unit table: for each unit 0 to 99 its host stream and the properties
// fixed by OPEN.
#pragma once

#include <cstdint>

#include "vexil/io/unit_stream.h"

namespace vexil {

constexpr int32_t kUnitCount = 100;
constexpr int32_t kDefaultFormattedRecl = 1024;
constexpr int32_t kDefaultUnformattedRecl = 65536;

enum UnitFlags : uint32_t {
  kPositionable = 2,
  kNonadvancingPending = 4,
  kPreconnected = 8,
};

enum Access : int32_t { kNeverConnected = 0, kSequential = 1, kDirect = 2 };
enum Action : int32_t { kActionRead = 1, kActionWrite = 2, kActionReadWrite = 3 };
enum LastOp : int32_t {
  kBackspaced = 0, kRead = 1, kWritten = 2, kAsis = 3, kEndfile = 4, kRewound = 5, kAppend = 6,
};
enum Status : int32_t { kUnknown = 0, kOld = 1, kNew = 2, kScratch = 3, kReplace = 4 };

// The values of the connection modes (DELIM=, BLANK=, PAD=).
enum DelimMode : int32_t { kDelimNone = 0, kDelimQuote = 1, kDelimApostrophe = 2 };
enum BlankMode : int32_t { kBlankNull = 0, kBlankZero = 1 };
enum PadMode : int32_t { kPadNo = 0, kPadYes = 1 };

// The connection modes a statement starts from: the unit's (set by OPEN),
// or those of an internal file.  A statement takes them whole; edit
// descriptors change the statement's copy, never the unit's.
struct Modes {
  int32_t delim = kDelimNone;
  int32_t blank = kBlankNull;
  int32_t pad = kPadNo;
};

struct UnitRecord {
  char* buffer = nullptr;       // recl + 1 characters
  char* file_name = nullptr;    // null for a preconnected unit
  int32_t recl = 0;
  int32_t record_number = 0;
  int32_t record_length = 0;
  int32_t record_pos = 0;
  int32_t access = kNeverConnected;
  int32_t action = 0;
  int32_t last_op = kAsis;
  Modes modes;
  int32_t form = 0;
  int32_t status = kUnknown;
  uint32_t flags = 0;
  // The stream is a regular file: only then is it cut at CLOSE.
  bool regular_file = false;
  int32_t end_mark = 0;         // the last READ met the end of the file
  int64_t record_offset = -1;   // file offset at which the current input record was loaded

  bool has(uint32_t flag) const { return (flags & flag) != 0; }
  void set(uint32_t flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

struct UnitSlot {
  UnitStream* stream = nullptr;  // null when not connected
  UnitRecord rec;
};

extern UnitSlot unit_table[kUnitCount];
// Set once f90_io_init has connected the standard units; later calls are
// no-ops.
extern bool unit_table_ready;

inline bool unit_in_range(int32_t unit) { return unit >= 0 && unit < kUnitCount; }

// The slot of UNIT, or null outside 0 to 99.
inline UnitSlot* unit_slot(int32_t unit) {
  return unit_in_range(unit) ? &unit_table[unit] : nullptr;
}

// Writes the partial record of a non-advancing WRITE (and a newline when
// asked).  0, or the host error number of a failed write.
int32_t write_partial_record(int32_t unit, bool newline);

// What went wrong while a connection ended: the host error number of the
// first failed host operation, and whether cutting the file failed.
struct DisconnectFailure {
  int32_t host_errno = 0;
  bool cut_failed = false;
  bool any() const { return host_errno != 0 || cut_failed; }
};

// Disconnects UNIT.  Keeping the file: writes a pending partial record with
// its newline, flushes, and after a WRITE cuts a sequential regular file at
// the current position, so a file rewritten from the middle ends after its
// last record.  Deleting it: discards buffered output and unlinks the file.
// Standard streams are only flushed and detached, never closed or cut.  The
// stream is detached before it is closed, so it is never closed twice; the
// buffer and name are freed and the slot cleared whatever happens.
DisconnectFailure disconnect_unit(int32_t unit, bool delete_file);

// Reports FAILURE of ending UNIT's connection through the running statement
// (host error with the unit, or 209); nothing while crashing.  0 or the
// handled code.
int32_t report_disconnect_failure(int32_t unit, DisconnectFailure failure);

}  // namespace vexil
