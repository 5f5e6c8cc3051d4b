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

// Builds the library's three exported data blocks at compile time and pins their layout. One
// constexpr function per block starts from an all-zero object, overwrites the fields that need
// another value and returns it; the results initialise the global objects, which stay writable at
// run time. The I/O block also receives the statement property table and the message texts with an
// index into them. The assertions at the end stop the build when a field moves, since code outside
// addresses the blocks by offset. As a signed 32-bit integer the pattern here reads -2139062144.
constexpr uint32_t kUndefined32 = 0x80808080u;
// The same bytes at half the width, -32640 as a signed value.
constexpr int16_t kUndefined16 = static_cast<int16_t>(0x8080);
constexpr double kUndefinedDouble = std::bit_cast<double>(0x8080808080808080ull);

// Chosen over the general template below for char arrays, being the more specialised of the two.
template <size_t N>
constexpr void fill(char (&field)[N], char c) {
  for (char& x : field) x = c;
}
// T is deduced from the array and from the value, so a value of another type fails to compile
// instead of being converted. That is why initial_lib passes the signed u to some arrays and the
// unsigned constant to others.
template <typename T, size_t N>
constexpr void fill(T (&field)[N], T v) {
  for (T& x : field) x = v;
}

constexpr ombra_libcom_block initial_libcom() {
  ombra_libcom_block b{};
  b.fail_state = static_cast<int32_t>(kUndefined32);
  b.fail_message = kUndefined32;
  b.initialised_flag = static_cast<int32_t>(kUndefined32);
  // Zero, unlike its neighbours, so that a test of the flag before anything has set it finds it
  // clear.
  b.preexit_flag = 0;
  b.font_block = kUndefined32;
  b.font_code = kUndefined16;
  b.reserved = kUndefined16;
  b.scale = b.cos_angle = b.sin_angle = b.c1 = b.c2 = kUndefinedDouble;
  return b;
}

constexpr ombra_lib_block initial_lib() {
  ombra_lib_block b{};
  // Signed copy of the pattern for the int32_t fields; the address-like and unsigned fields take
  // kUndefined32 directly.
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
  // Blanks rather than the pattern, so the buffer is valid blank CHARACTER text from the start.
  fill(b.report_buffer, ' ');
  b.type_checks_suppressed = u;
  b.argument_list_start = kUndefined32;
  // The zeros come from the braces at the declaration of b; a field added to the block without an
  // assignment here also starts as zero, not as undefined.
  return b;  // handles: all zero
}

// Counts one extra character per message for the '#' that initial_iof77 writes after it, so the
// two must change together.
constexpr size_t message_text_size() {
  size_t n = 0;
  for (auto t : ombra::kMessageTexts) n += t.size() + 1;
  return n;
}
// Changing the length of a message or adding one requires OMBRA_MESSAGE_TEXT to be adjusted to the
// new total.
static_assert(message_text_size() == OMBRA_MESSAGE_TEXT);

// Each row is a yes/no property and each column a code from 0 to 16. Code 11, for example, is
// input, formatted direct and direct, while 13 is input and direct but not formatted. No code is
// both input and output, and codes 0 and 3 to 8 have no property at all.
constexpr uint8_t kProperties[5][17] = {
    // 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0},  // input
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1},  // output
    {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // formatted sequential
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},  // formatted direct
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0},  // direct
};

// Whatever is not assigned here, including the unit tables and the whole I/O statement state,
// keeps the zeros of the initialiser.
constexpr ombra_iof77_block initial_iof77() {
  ombra_iof77_block b{};
  for (int t = 0; t < 5; ++t)
    for (int c = 0; c < 17; ++c) b.properties[t][c] = kProperties[t][c];
  // Element 0 holds the number of messages, which shifts the entry of message k to element k + 1.
  b.message_index[0] = ombra::kMessageCount;
  size_t pos = 0;
  for (int k = 0; k < ombra::kMessageCount; ++k) {
    // Positions count from 1, as Fortran subscripts do, and are taken before the text is copied.
    // With messages of 10 and 7 characters the entries are 1 and 12, and a third message would
    // start at 20.
    b.message_index[k + 1] = static_cast<int16_t>(pos + 1);
    for (char c : ombra::kMessageTexts[k]) b.message_text[pos++] = c;
    // The texts lie end to end without lengths, so this mark is what shows where the last one
    // stops; the others also end just before the next entry.
    b.message_text[pos++] = '#';
  }
  return b;
}

}  // namespace

extern "C" {
// constinit makes the build fail if an initialiser stops being a constant expression. The blocks
// are therefore filled in before any constructor runs, whatever the order of initialisation
// between files.
RT_API constinit ombra_libcom_block LIBCOM_h_ = initial_libcom();
RT_API constinit ombra_lib_block LIB_h_ = initial_lib();
RT_API constinit ombra_iof77_block IOF77_h_ = initial_iof77();
}

// The layout is what compiled programs and debuggers address.
static_assert(sizeof(void*) == 4);
// Five doubles from offset 24 end exactly at 64, so there is no padding at the tail.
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
// The handle table closes the block: 404 + 2400 = 2804.
static_assert(sizeof(ombra_lib_block) == 2804);
// These offsets are relative to the statement structure, which sits at 2416 in the I/O block; add
// that to get the place in the block, so handle is at 2420.
static_assert(offsetof(ombra_io_statement, statement_code) == 0);
static_assert(offsetof(ombra_io_statement, current_unit) == 2);
static_assert(offsetof(ombra_io_statement, handle) == 4);
static_assert(offsetof(ombra_io_statement, iostat_kind) == 6);
static_assert(offsetof(ombra_io_statement, err_label) == 8);
static_assert(offsetof(ombra_io_statement, end_label) == 12);
static_assert(offsetof(ombra_io_statement, iostat_address) == 16);
static_assert(offsetof(ombra_io_statement, format_address) == 20);
static_assert(offsetof(ombra_io_statement, text_format_address) == 24);
static_assert(offsetof(ombra_io_statement, text_format_length) == 28);
static_assert(offsetof(ombra_io_statement, text_format_position) == 32);
static_assert(offsetof(ombra_io_statement, rec) == 36);
static_assert(offsetof(ombra_io_statement, internal_file) == 40);
static_assert(offsetof(ombra_io_statement, internal_start) == 44);
static_assert(offsetof(ombra_io_statement, internal_end) == 48);
static_assert(offsetof(ombra_io_statement, internal_record_length) == 52);
static_assert(offsetof(ombra_io_statement, internal_record_count) == 56);
static_assert(offsetof(ombra_io_statement, ansi_flag) == 60);
static_assert(offsetof(ombra_io_statement, namelist_group) == 64);
static_assert(offsetof(ombra_io_statement, error_word) == 68);
static_assert(offsetof(ombra_io_statement, io_in_progress) == 72);
static_assert(offsetof(ombra_io_statement, descriptor) == 76);
static_assert(offsetof(ombra_io_statement, repeat_remaining) == 78);
static_assert(offsetof(ombra_io_statement, w) == 80);
static_assert(offsetof(ombra_io_statement, d) == 82);
static_assert(offsetof(ombra_io_statement, m) == 84);
static_assert(offsetof(ombra_io_statement, e) == 86);
static_assert(offsetof(ombra_io_statement, blank_mode) == 88);
static_assert(offsetof(ombra_io_statement, scale_factor) == 92);
static_assert(offsetof(ombra_io_statement, sign_mode) == 94);
static_assert(offsetof(ombra_io_statement, data_seen) == 96);
static_assert(offsetof(ombra_io_statement, items_remain) == 100);
static_assert(offsetof(ombra_io_statement, no_newline) == 104);
static_assert(offsetof(ombra_io_statement, pending_skip) == 108);
static_assert(offsetof(ombra_io_statement, format_pointer) == 112);
static_assert(offsetof(ombra_io_statement, text_character) == 116);
static_assert(offsetof(ombra_io_statement, text_level) == 120);
static_assert(offsetof(ombra_io_statement, group_counter) == 122);
static_assert(offsetof(ombra_io_statement, text_group_start) == 164);
static_assert(offsetof(ombra_io_statement, text_group_count) == 192);
static_assert(offsetof(ombra_io_statement, text_reversion_count) == 206);
static_assert(offsetof(ombra_io_statement, text_reversion_point) == 208);
static_assert(offsetof(ombra_io_statement, record_start) == 212);
static_assert(offsetof(ombra_io_statement, position) == 216);
static_assert(offsetof(ombra_io_statement, high_water) == 220);
static_assert(offsetof(ombra_io_statement, blank_limit) == 224);
static_assert(offsetof(ombra_io_statement, record_end) == 228);
static_assert(offsetof(ombra_io_statement, record_length) == 232);
static_assert(offsetof(ombra_io_statement, item_size) == 236);
static_assert(offsetof(ombra_io_statement, item_address) == 240);
static_assert(offsetof(ombra_io_statement, end_of_file) == 244);
static_assert(offsetof(ombra_io_statement, list_type) == 248);
static_assert(offsetof(ombra_io_statement, list_length) == 252);
static_assert(offsetof(ombra_io_statement, list_value) == 256);
static_assert(offsetof(ombra_io_statement, inside_complex) == 272);
static_assert(offsetof(ombra_io_statement, console_prompt) == 276);
static_assert(offsetof(ombra_io_statement, overflow_display) == 280);
static_assert(offsetof(ombra_io_statement, spare_before) == 284);
// The buffer starts at an odd offset, so its start has no word alignment. It has 32767 bytes
// before spare_after, the largest value a signed 16-bit integer can hold.
static_assert(offsetof(ombra_io_statement, buffer) == 289);
static_assert(offsetof(ombra_io_statement, spare_after) == 33056);
static_assert(offsetof(ombra_io_statement, initialised) == 33064);
static_assert(sizeof(ombra_io_statement) == 33068);
// The four tables before io are 604 bytes apart, room for 151 four-byte words each, and driver
// below has the same size.
static_assert(offsetof(ombra_iof77_block, unit_table) == 0);
static_assert(offsetof(ombra_iof77_block, recl) == 604);
static_assert(offsetof(ombra_iof77_block, record_number) == 1208);
static_assert(offsetof(ombra_iof77_block, record_count) == 1812);
static_assert(offsetof(ombra_iof77_block, io) == 2416);
// The statement structure fills the space between exactly: 2416 + 33068 = 35484. Growing it moves
// everything from here on.
static_assert(offsetof(ombra_iof77_block, driver) == 35484);
static_assert(offsetof(ombra_iof77_block, current_buffer) == 36088);
static_assert(offsetof(ombra_iof77_block, saved_caller) == 36092);
static_assert(offsetof(ombra_iof77_block, properties) == 36104);
// The 5 by 17 property bytes end at 36189, and one byte of padding brings the index to an even
// offset.
static_assert(offsetof(ombra_iof77_block, message_index) == 36190);
static_assert(offsetof(ombra_iof77_block, message_text) == 36574);
// The text area ends the block, so its positions stay below 7811 and fit the 16-bit index entries.
static_assert(sizeof(ombra_iof77_block) == 44384);
