// The exported data blocks and their initial contents: the undefined pattern
// 0x80 everywhere except the fields that must start known (the pre-exit
// flag, the report buffer, the handle table, the I/O system's state) and the
// constant tables at the end of IOF77#_.
#include <bit>
#include <cstddef>
#include <cstring>

#include "ombra/blocks.h"
#include "ombra/frame/message_texts.h"

namespace {

constexpr uint32_t kUndefined32 = 0x80808080u;
constexpr int16_t kUndefined16 = static_cast<int16_t>(0x8080);
constexpr double kUndefinedDouble = std::bit_cast<double>(0x8080808080808080ull);

template <size_t N>
constexpr void fill(char (&field)[N], char c) {
  for (char& x : field) x = c;
}
template <typename T, size_t N>
constexpr void fill(T (&field)[N], T v) {
  for (T& x : field) x = v;
}

constexpr ombra_libcom_block initial_libcom() {
  ombra_libcom_block b{};
  b.fail_state = static_cast<int32_t>(kUndefined32);
  b.fail_message = kUndefined32;
  b.initialised_flag = static_cast<int32_t>(kUndefined32);
  b.preexit_flag = 0;
  b.font_block = kUndefined32;
  b.font_code = kUndefined16;
  b.reserved = kUndefined16;
  b.scale = b.cos_angle = b.sin_angle = b.c1 = b.c2 = kUndefinedDouble;
  return b;
}

constexpr ombra_lib_block initial_lib() {
  ombra_lib_block b{};
  const auto u = static_cast<int32_t>(kUndefined32);
  b.debugger_flag = u;
  b.argument_count = u;
  b.argument_vector = kUndefined32;
  b.next_argument = u;
  b.error_unit = kUndefined16;
  b.dump_core_flag = kUndefined16;
  fill(b.quit_message, static_cast<char>(0x80));
  b.temporary_path_flag = u;
  fill(b.console_handles, kUndefined32);
  fill(b.random_state, kUndefined32);
  fill(b.polygon_chains, u);
  fill(b.error_string, static_cast<char>(0x80));
  fill(b.report_buffer, ' ');
  b.type_checks_suppressed = u;
  b.argument_list_start = kUndefined32;
  return b;  // handles: all zero
}

constexpr size_t message_text_size() {
  size_t n = 0;
  for (auto t : ombra::kMessageTexts) n += t.size() + 1;
  return n;
}
static_assert(message_text_size() == OMBRA_MESSAGE_TEXT);

constexpr uint8_t kProperties[5][17] = {
    // 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0},  // input
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1},  // output
    {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // formatted sequential
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},  // formatted direct
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0},  // direct
};

constexpr ombra_iof77_block initial_iof77() {
  ombra_iof77_block b{};
  for (int t = 0; t < 5; ++t)
    for (int c = 0; c < 17; ++c) b.properties[t][c] = kProperties[t][c];
  b.message_index[0] = ombra::kMessageCount;
  size_t pos = 0;
  for (int k = 0; k < ombra::kMessageCount; ++k) {
    b.message_index[k + 1] = static_cast<int16_t>(pos + 1);
    for (char c : ombra::kMessageTexts[k]) b.message_text[pos++] = c;
    b.message_text[pos++] = '#';
  }
  return b;
}

}  // namespace

extern "C" {
RT_API constinit ombra_libcom_block LIBCOM_h_ = initial_libcom();
RT_API constinit ombra_lib_block LIB_h_ = initial_lib();
RT_API constinit ombra_iof77_block IOF77_h_ = initial_iof77();
}

// The layout is what compiled programs and debuggers address.
static_assert(sizeof(void*) == 4);
static_assert(sizeof(ombra_libcom_block) == 64);
static_assert(offsetof(ombra_libcom_block, fail_message) == 4);
static_assert(offsetof(ombra_libcom_block, initialised_flag) == 8);
static_assert(offsetof(ombra_libcom_block, preexit_flag) == 12);
static_assert(offsetof(ombra_libcom_block, scale) == 24);
static_assert(offsetof(ombra_libcom_block, c2) == 56);
static_assert(sizeof(ombra_handle_table) == 2400);
static_assert(offsetof(ombra_lib_block, error_unit) == 16);
static_assert(offsetof(ombra_lib_block, quit_message) == 20);
static_assert(offsetof(ombra_lib_block, temporary_path_flag) == 100);
static_assert(offsetof(ombra_lib_block, console_handles) == 104);
static_assert(offsetof(ombra_lib_block, random_state) == 116);
static_assert(offsetof(ombra_lib_block, polygon_chains) == 124);
static_assert(offsetof(ombra_lib_block, error_string) == 156);
static_assert(offsetof(ombra_lib_block, report_buffer) == 236);
static_assert(offsetof(ombra_lib_block, type_checks_suppressed) == 396);
static_assert(offsetof(ombra_lib_block, argument_list_start) == 400);
static_assert(offsetof(ombra_lib_block, handles) == 404);
static_assert(sizeof(ombra_lib_block) == 2804);
static_assert(offsetof(ombra_iof77_block, recl) == 604);
static_assert(offsetof(ombra_iof77_block, io_initialised) == 2416);
static_assert(offsetof(ombra_iof77_block, driver) == 2676);
static_assert(offsetof(ombra_iof77_block, current_buffer) == 3280);
static_assert(offsetof(ombra_iof77_block, saved_caller) == 3284);
static_assert(offsetof(ombra_iof77_block, properties) == 3296);
static_assert(offsetof(ombra_iof77_block, message_index) == 3382);
static_assert(offsetof(ombra_iof77_block, message_text) == 3766);
static_assert(sizeof(ombra_iof77_block) == 11576);
