// Unformatted sequential and direct transfers: the record layouts on disk
// and the statement state they need beyond IOF77#_.
#pragma once

#include <cstdint>

namespace ombra::io {

// What an unformatted statement keeps between its start, its items and its
// end; reset with the statement record.  File positions are 64-bit; the
// handle layer's positions limit them to 2^31 - 1.
struct UnformattedState {
  int64_t byte_count = 0;    // bytes the items transferred so far
  bool spanning = false;     // part of the record lies outside the buffer
  int64_t next_piece = 0;    // file position of the next unread piece
  int64_t after_record = 0;  // file position just after the record
};

// Short-form records hold fewer data bytes than this; 255 opens the long form.
constexpr int32_t kShortLimit = 240;
constexpr uint8_t kLongMark = 0xFF;
constexpr int32_t kMarkerBytes = 5;
constexpr uint8_t kFiller = 0x80;

// The five spare bytes before the record buffer, followed by the buffer
// and the five spare bytes after it.
uint8_t* record_head();

// The long-records flag; it stays as set until the next LONG_UNF_RECORDS#.
int16_t& long_records_flag();

void start_unformatted();          // RSU1#
void read_unformatted_record();    // RSU2#
void end_unformatted();            // WSU2#
void unformatted_items(void* item, int32_t n, int16_t size, int32_t len);  // XSUX#
void start_direct();               // RDU1#
void position_direct();            // DAPOS#
void direct_record();              // RDU2# and WDU2#

// Host positioning in 64 bits, within what the handle layer reaches; false
// after the statement's error (reported under NAME).
bool seek_to(int64_t position, const char* name);
bool tell(int64_t& position, const char* name);

}  // namespace ombra::io
