// Opening the host file of a new connection: creation without a window for
// another program to slip in, scratch files, the read-only fallback and the
// share modes.
#pragma once

#include <cstdint>
#include <string>

#include "vexil/io/unit_stream.h"

namespace vexil {

// SHARE= values; each is the host's share-flag number.
enum ShareMode : int32_t {
  kShareCompat = 0, kShareDenyRW = 0x10, kShareDenyWR = 0x20, kShareDenyRD = 0x30,
  kShareDenyNone = 0x40,
};

struct HostOpenRequest {
  std::string name;       // ignored for SCRATCH, which gets its own
  int32_t status = 0;     // Status of the OPEN (kOld, kNew, kScratch, kReplace, kUnknown)
  int32_t action = 3;     // Action bits requested
  bool action_given = false;
  int32_t share = kShareCompat;
};

struct HostOpenResult {
  UnitStream* stream = nullptr;
  std::string name;       // the file's name (the temporary path of a SCRATCH file)
  int32_t action = 0;     // what the connection allows
  bool regular_file = false;
  bool positionable = false;  // a regular file or a directory
  int32_t code = 0;       // a condition of the table (175, 176), or 0
  int32_t host_errno = 0; // the host error, when STREAM is null and CODE is 0
};

// Opens (creating when the status asks for it) the file of REQUEST.
HostOpenResult open_host_file(const HostOpenRequest& request);

}  // namespace vexil
