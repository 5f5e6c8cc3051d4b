// Loading the glyph data: INITIALISE_HERSHEY# asks the host's font loader,
// INITIALISE_HERSHEY_OLD# reads HERSHEY.FNT from the current directory
// itself, through the file handles and the library's storage.  Either way
// the font block's address goes to LIBCOM#_.
#include <cstdint>

#include "host/hershey_font_file.h"
#include "host/hershey_services.h"
#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/errors.h"
#include "ombra/handles.h"
#include "ombra/lib/storage.h"

namespace {

namespace hf = host::hershey_file;

constexpr int16_t kNotInFormat = 66;
constexpr int16_t kNoStorage = 113;

void fail(int16_t n) { FAIL_h(&n); }

// Reads N bytes into BUFFER; true when all came.
bool read_exactly(int16_t handle, void* buffer, uint64_t n) {
  const auto count = static_cast<int32_t>(n);
  int32_t got = 0;
  int16_t error = 0;
  READF_h(buffer, &handle, &count, &got, &error);
  return error == 0 && got == count;
}

// The block read from the open file, or 0 once a failure has been reported
// (FAIL# may return to us when a debugger takes the report).
uint32_t read_font(int16_t handle) {
  unsigned char bytes[hf::kHeaderBytes];
  if (!read_exactly(handle, bytes, sizeof bytes)) return fail(kNotInFormat), 0;
  const auto header = hf::read_header(bytes);
  if (!header) return fail(kNotInFormat), 0;
  const auto size = static_cast<int32_t>(hf::storage_bytes(*header));
  int32_t storage = 0;
  ombra::heap_storage(&storage, &size);
  if (storage == 0) return fail(kNoStorage), 0;
  const uint32_t block = hf::lay_out(reinterpret_cast<void*>(static_cast<uintptr_t>(storage)), *header);
  if (!read_exactly(handle, hf::data(block), hf::data_bytes(*header))) {
    ombra::return_heap_storage(&storage);
    return fail(kNotInFormat), 0;
  }
  return block;
}

}  // namespace

extern "C" {

RT_API void INITIALISE_HERSHEY_h(void) { LIBCOM_h_.font_block = host::initialise_hershey(true); }

RT_API void INITIALISE_HERSHEY_OLD_h(void) {
  static constexpr char kName[] = "HERSHEY.FNT";
  int16_t handle = 0;
  int16_t error = 0;
  OPENR_h(kName, &handle, &error, sizeof kName - 1);
  if (error != 0) {
    static constexpr char kPrefix[] = "HERSHEY.FNT: ";
    host::console_append(host::Console::standard, kPrefix, sizeof kPrefix - 1);
    DOSERR_h(&error);
    return;
  }
  const uint32_t block = read_font(handle);
  CLOSEF_h(&handle, &error);
  if (block != 0) LIBCOM_h_.font_block = block;
}

}  // extern "C"
