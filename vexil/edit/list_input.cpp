// Reading list-directed values, one character at a time through the input
// sinks.  The end of a record reads as a blank.
#include "vexil/edit/list_reader.h"
#include "vexil/edit/decimal_conversion.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/storage.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vexil::list_input {

namespace {

constexpr int32_t kFirstBuffer = 128;

// The scanning state kept from one item to the next. The lookahead is a character already taken
// from the input but not yet used: the reader of a constant starts with it on the first character
// and, on success, leaves it on the first one after the constant.
struct Reader {
  char lookahead = ' ';
  bool at_end_of_record = false;
  bool after_value = false;     // a value was read; a comma now ends it
  bool in_complex = false;
  bool joined = false;          // namelist: records follow one another
  // Further items that current still has to serve before the input is read again.
  int32_t repeat_left = 0;
  Value current;
  char* buffer = nullptr;
  int32_t capacity = 0;
  int32_t length = 0;
};

Reader reader;

// The end of a record counts too, since lgetc delivers it as a blank.
bool is_separator(char c) { return c == ' ' || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The next character.  The end of a record is delivered as a blank without
// asking the sink, so it never becomes an end-of-record condition.
int32_t lgetc() {
  // The sink is moved to the next record when a character beyond the blank is wanted, not when the
  // blank is delivered, so an item that ends its record does not pull in the next one.
  if (reader.at_end_of_record) {
    if (int32_t code = io_state.sink_endrec()) return code;
    reader.at_end_of_record = false;
  }
  if (!reader.joined && (io_state.pos < 0 || io_state.pos >= io_state.input_length)) {
    reader.lookahead = ' ';
    reader.at_end_of_record = true;
    return 0;
  }
  return io_state.sink_getc(&reader.lookahead);
}

int32_t next_nonblank() {
  while (reader.lookahead == ' ')
    if (int32_t code = lgetc()) return code;
  return 0;
}

// Whether digits followed by an asterisk stand at the lookahead, looking only
// within the current record.
bool repeat_exists() {
  // The lookahead is the first digit and the position already stands behind it. For "12*7" the
  // scan sees 2 and then the asterisk; for "12,7" the comma ends it with nothing found.
  if (!is_digit(reader.lookahead) || reader.at_end_of_record) return false;
  const int32_t saved = io_state.pos;
  bool found = false;
  while (io_state.pos >= 0 && io_state.pos < io_state.input_length) {
    char c;
    if (io_state.sink_getc(&c)) break;
    if (c == '*') found = true;
    if (!is_digit(c)) break;
  }
  io_state.pos = saved;
  return found;
}

int32_t get_repeat(int64_t* count) {
  int64_t r = 0;
  while (is_digit(reader.lookahead)) {
    r = r * 10 + (reader.lookahead - '0');
    // Holding r at 2147483648 keeps the 64-bit product from overflowing however many digits
    // follow, and still marks the count as too large.
    if (r > std::numeric_limits<int32_t>::max()) r = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    if (int32_t code = lgetc()) return code;
  }
  if (r == 0) return ioerr(105);
  if (r > std::numeric_limits<int32_t>::max()) return ioerr(109);
  *count = r;
  return lgetc();  // past the asterisk
}

// ---- constants ----------------------------------------------------------

// Digits into a 32-bit value, negatively for a minus sign, and into DIGITS;
// when the next digit would overflow, the kind is real.
int32_t read_digits(bool negative, Value* v, DecimalDigits& digits) {
  int32_t n = 0;
  bool wide = false;
  while (is_digit(reader.lookahead)) {
    int32_t digit = reader.lookahead - '0';
    if (!wide) {
      // Tests before multiplying, so n cannot overflow. At n = 214748364 the bound for a digit 7
      // is 2147483640 / 10 = 214748364, which fits; for 8 it is 214748363, which does not.
      // Building downwards for a minus sign admits -2147483648.
      bool fits = negative ? n >= (std::numeric_limits<int32_t>::min() + digit) / 10
                           : n <= (std::numeric_limits<int32_t>::max() - digit) / 10;
      if (fits)
        n = negative ? n * 10 - digit : n * 10 + digit;
      else
        wide = true;
    }
    digits.integer_digit(reader.lookahead);
    if (int32_t code = lgetc()) return code;
  }
  v->kind = wide ? kReal : kInteger;
  v->integer = n;
  v->real = n;
  v->single = static_cast<float>(n);
  return 0;
}

int32_t take_sign(bool* negative) {
  *negative = reader.lookahead == '-';
  if (reader.lookahead == '+' || reader.lookahead == '-') return lgetc();
  return 0;
}

int32_t read_integer(Value* v) {
  bool negative;
  if (int32_t code = take_sign(&negative)) return code;
  if (!is_digit(reader.lookahead)) return ioerr(106);
  DecimalDigits digits;
  if (int32_t code = read_digits(negative, v, digits)) return code;
  // A real kind here means that the digits overflowed 32 bits; a decimal point is reported as 106
  // below.
  if (v->kind != kInteger) return ioerr(110);
  if (!is_separator(reader.lookahead)) return ioerr(106);
  return 0;
}

int32_t read_exponent(int64_t* exponent) {
  bool negative;
  if (int32_t code = lgetc()) return code;  // past the letter
  if (int32_t code = take_sign(&negative)) return code;
  if (!is_digit(reader.lookahead)) return ioerr(111);
  int64_t x = 0;
  constexpr int64_t kSaturated = int64_t{1} << 40;
  while (is_digit(reader.lookahead)) {
    x = x * 10 + (reader.lookahead - '0');
    // Saturating at 2^40 leaves room in 64 bits for the next multiplication by ten, however long
    // the exponent is.
    if (x > kSaturated) x = kSaturated;
    if (int32_t code = lgetc()) return code;
  }
  *exponent = negative ? -x : x;
  return 0;
}

bool ends_real(char c) { return is_separator(c) || (reader.in_complex && c == ')'); }

// After the integer part, whose digits DIGITS holds: fraction, exponent and
// the end of the constant.  The value is rounded once for each precision.
int32_t read_rest_of_real(DecimalDigits& digits, bool any_digit, Value* v) {
  if (reader.lookahead == '.') {
    if (int32_t code = lgetc()) return code;
    while (is_digit(reader.lookahead)) {
      any_digit = true;
      digits.fraction_digit(reader.lookahead);
      if (int32_t code = lgetc()) return code;
    }
  }
  // Accepts "5." and ".5" but not a lone point, which gets here with any_digit still false.
  if (!any_digit) return ioerr(111);
  char c = reader.lookahead;
  int64_t exponent = 0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd')
    if (int32_t code = read_exponent(&exponent)) return code;
  if (!ends_real(reader.lookahead)) return ioerr(111);
  v->kind = kReal;
  const BinaryPair value = decimal_to_binary_pair(digits.digits(), digits.exponent() + exponent, false);
  v->real = value.nearest_double;
  v->single = value.nearest_real;
  return 0;
}

int32_t read_real_or_int(Value* v) {
  bool negative;
  if (int32_t code = take_sign(&negative)) return code;
  DecimalDigits digits;
  if (is_digit(reader.lookahead)) {
    // Reads the magnitude without its sign, which is applied afterwards. The digits of -2147483648
    // therefore come out wide, take the real path and are turned back into an integer at the end.
    if (int32_t code = read_digits(false, v, digits)) return code;
    if (v->kind == kInteger && ends_real(reader.lookahead)) {
      if (negative) v->integer = static_cast<int32_t>(0u - static_cast<uint32_t>(v->integer));
      v->real = v->integer;
      v->single = static_cast<float>(v->integer);
      return 0;
    }
    if (int32_t code = read_rest_of_real(digits, true, v)) return code;
  } else if (reader.lookahead == '.') {
    if (int32_t code = read_rest_of_real(digits, false, v)) return code;
  } else {
    return ioerr(111);
  }
  if (negative) {
    // Multiplying by -1 gives a zero its minus sign too, and the test below, which needs a value
    // under 0, leaves -0.0 a real.
    v->real = v->real * -1.0;
    v->single = v->single * -1.0f;
  }
  // A negative integral value in range reads as an integer.
  if (v->real < 0 && v->real >= -2147483648.0 && v->real == std::floor(v->real)) {
    v->kind = kInteger;
    v->integer = static_cast<int32_t>(v->real);
  }
  return 0;
}

int32_t skip_blanks_then(char expected, int32_t error) {
  if (int32_t code = next_nonblank()) return code;
  if (reader.lookahead != expected) return ioerr(error);
  return lgetc();
}

int32_t read_complex(Value* v) {
  if (reader.lookahead != '(') return ioerr(113);
  if (int32_t code = lgetc()) return code;
  if (int32_t code = next_nonblank()) return code;
  Value part;
  if (int32_t code = read_real_or_int(&part)) return code;
  double re = part.kind == kInteger ? part.integer : part.real;
  float re_single = part.single;
  if (int32_t code = skip_blanks_then(',', 113)) return code;
  if (int32_t code = next_nonblank()) return code;
  reader.in_complex = true;
  int32_t code = read_real_or_int(&part);
  // Cleared before the code is looked at, so a failed imaginary part does not leave it set for
  // later numbers.
  reader.in_complex = false;
  if (code) return code;
  double im = part.kind == kInteger ? part.integer : part.real;
  float im_single = part.single;
  if (int32_t c = skip_blanks_then(')', 113)) return c;
  if (!is_separator(reader.lookahead)) return ioerr(113);
  v->kind = kComplex;
  // A complex value keeps its real part in real_part and single_part, and its imaginary part in
  // real and single, the fields a plain real uses.
  v->real_part = re;
  v->real = im;
  v->single_part = re_single;
  v->single = im_single;
  return 0;
}

int32_t read_logical(Value* v) {
  if (reader.lookahead == '.')
    if (int32_t code = lgetc()) return code;
  char c = reader.lookahead;
  if (c != 'T' && c != 't' && c != 'F' && c != 'f') return ioerr(112);
  v->kind = kLogical;
  v->integer = (c == 'T' || c == 't') ? 1 : 0;
  // The first letter decides; the rest up to a separator is skipped unchecked, so "T", ".true."
  // and "Txyz" all read as true.
  do {
    if (int32_t code = lgetc()) return code;
  } while (!is_separator(reader.lookahead));
  return 0;
}

void another() {
  // The capacity goes 128, 256, 512 and so on. In 64 bits, doubling 1073741824 is seen to pass the
  // int32_t limit instead of overflowing.
  int64_t wanted = reader.capacity ? int64_t{reader.capacity} * 2 : kFirstBuffer;
  if (wanted > std::numeric_limits<int32_t>::max()) crash("Out of memory");
  auto* grown = static_cast<char*>(Alloc(static_cast<int32_t>(wanted)));
  if (!grown) crash("Out of memory");
  if (reader.length) std::memcpy(grown, reader.buffer, reader.length);
  DeAlloc(reader.buffer, reader.capacity);
  reader.buffer = grown;
  reader.capacity = static_cast<int32_t>(wanted);
}

void append(char c) {
  if (reader.length == reader.capacity) another();
  reader.buffer[reader.length++] = c;
}

// A delimiter that ends a record and one that starts the next are one
// doubled delimiter: list-directed output may break a record between them.
bool delimiter_continues_on_next_record(char delimiter) {
  char first;
  return io_state.sink_peek_next && io_state.sink_peek_next(&first) && first == delimiter;
}

int32_t read_delimited(char delimiter) {
  for (;;) {
    if (int32_t code = lgetc()) return code;
    // The blank now in the lookahead stands for the end of the record and is no part of the text.
    // The next lgetc moves to the following record, so a value may span records.
    if (reader.at_end_of_record) continue;  // contributes nothing
    if (reader.lookahead != delimiter) {
      append(reader.lookahead);
      continue;
    }
    if (int32_t code = lgetc()) return code;
    // A doubled delimiter stands for one: 'it''s' gives it's.
    if (reader.lookahead == delimiter && !reader.at_end_of_record) {
      append(delimiter);
      continue;
    }
    if (reader.at_end_of_record && delimiter_continues_on_next_record(delimiter)) {
      if (int32_t code = lgetc()) return code;  // the delimiter starting the next record
      append(delimiter);
      continue;
    }
    return 0;
  }
}

int32_t read_character(Value* v) {
  reader.length = 0;
  if (!reader.buffer) another();
  char c = reader.lookahead;
  int32_t code = 0;
  if (c == '\'' || c == '"') {
    code = read_delimited(c);
  } else {
    while (!is_separator(reader.lookahead) && !reader.at_end_of_record) {
      append(reader.lookahead);
      if ((code = lgetc())) break;
    }
  }
  if (code) return code;
  v->kind = kCharacter;
  // Points into the shared buffer without copying, so the text lasts until release_text or the
  // next character constant.
  v->text = reader.buffer;
  v->length = reader.length;
  return 0;
}

int32_t read_constant(Kind wanted, Value* v) {
  switch (wanted) {
    case kInteger: return read_integer(v);
    case kReal: return read_real_or_int(v);
    case kComplex: return read_complex(v);
    case kLogical: return read_logical(v);
    default: return read_character(v);
  }
}

bool suits(Kind wanted, Kind have) {
  // Matters for repeated values, whose later items may differ in type: after "2*5" is read for an
  // integer, a real item may take the 5, but a real value does not suit an integer item.
  if (have == kNull || have == wanted) return true;
  return wanted == kReal && have == kInteger;
}

int32_t wrong_kind(Kind wanted) {
  switch (wanted) {
    case kInteger: return ioerr(106);
    case kReal: return ioerr(111);
    case kComplex: return ioerr(113);
    case kLogical: return ioerr(112);
    default: return ioerr(114);
  }
}

// Skips the separator before an item.  True when the item gets a null value
// without a constant being read (a slash, or a comma standing for a null).
int32_t skip_separator(bool* null_value) {
  *null_value = false;
  // The slash stays in the lookahead, so the items that follow get null values as well.
  if (reader.lookahead == '/') {
    *null_value = true;
    return 0;
  }
  if (int32_t code = next_nonblank()) return code;
  // Takes the comma that ends the previous value; a further one stands for a null. In "1,,3" the
  // second item uses up the first comma, stops at the second and is null; the third item takes
  // that comma and reads 3. A comma before the first value is not skipped, so it gives a null.
  if (reader.lookahead == ',' && reader.after_value) {
    if (int32_t code = lgetc()) return code;
    if (int32_t code = next_nonblank()) return code;
  }
  reader.after_value = true;
  if (reader.lookahead == '/' || reader.lookahead == ',') *null_value = true;
  return 0;
}

}  // namespace

void release_text() {
  DeAlloc(reader.buffer, reader.capacity);
  reader.buffer = nullptr;
  reader.capacity = 0;
  reader.length = 0;
}

int32_t next_value(Kind wanted, Value* value) {
  if (reader.repeat_left > 0) {
    --reader.repeat_left;
  } else {
    bool null_value;
    if (int32_t code = skip_separator(&null_value)) return code;
    if (null_value) {
      *value = Value{};
      return 0;
    }
    int64_t count = 1;
    const bool repeated = repeat_exists();
    if (repeated)
      if (int32_t code = get_repeat(&count)) return code;
    // For "3*5" this leaves 2, so the next two calls return the same 5.
    reader.repeat_left = static_cast<int32_t>(count - 1);
    if (repeated && is_separator(reader.lookahead)) {
      reader.current = Value{};  // r*: null values
    } else if (int32_t code = read_constant(wanted, &reader.current)) {
      // Drops the repeats, so that later items are not given a half-read value.
      reader.repeat_left = 0;
      return code;
    }
  }
  if (!suits(wanted, reader.current.kind)) return wrong_kind(wanted);
  *value = reader.current;
  return 0;
}

// The character item routine asks this before releasing the buffer that a repeated text points
// into.
bool repeat_running() { return reader.repeat_left > 0; }

void join_records(bool joined) { reader.joined = joined; }

// Starts a list whose first character the caller has already taken. With after_value cleared, a
// leading comma stands for a null value.
void start_values(char c) {
  reader.lookahead = c;
  reader.after_value = false;
  reader.repeat_left = 0;
  reader.at_end_of_record = false;
}

}  // namespace vexil::list_input

using namespace vexil;

extern "C" {

// Resets the reader for a new list-directed read. The blank lookahead makes the first item fetch a
// character, and current is cleared because its text may point into the buffer just released.
// Joining is switched off, so join_records has to come after this call.
RT_API int32_t init_linput(void) {
  auto& r = list_input::reader;
  list_input::release_text();
  io_state.eor_handled = 1;
  r.at_end_of_record = false;
  r.after_value = false;
  r.repeat_left = 0;
  r.in_complex = false;
  r.joined = false;
  r.lookahead = ' ';
  r.current = list_input::Value{};
  return 0;
}

RT_API void insync_namelist(char c) { list_input::reader.lookahead = c; }

RT_API char outsync_namelist(void) { return list_input::reader.lookahead; }

}  // extern "C"
