// List-directed output: each value in its fixed layout, a blank before it,
// and a new record when it would reach the record's last position.
#include "vexil/edit/editor_inputs.h"
#include "vexil/edit/item_types.h"
#include "vexil/edit/output_editing.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/list_output.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vexil {

namespace {

ListOutput& state = io_state.list_output;

// Ends the record when a value of width N after its blank would reach the
// record's last position.  A record that is still empty is never ended:
// the value goes there, or the sink reports that it cannot.
int32_t end_record_before(int64_t n) {
  if (io_state.pos > 0 && io_state.pos + n + 1 >= io_state.limit) return io_state.sink_endrec();
  return 0;
}

// The blank before a value of width N, in the record end_record_before
// leaves.
int32_t value_separator(int64_t n) {
  if (state.in_complex) return 0;
  if (int32_t rc = end_record_before(n)) return rc;
  return io_state.sink_putc(' ');
}

// The same for a value written through a field writer on SINK, taken once
// the record is settled: the blank goes into it like the value's own
// characters.
template <typename Write>
int32_t separated_value(int64_t n, Write write) {
  const bool blank = !state.in_complex;
  if (blank)
    if (int32_t rc = end_record_before(n)) return rc;
  const RecordSink sink = statement_sink();
  if (blank) {
    FieldWriter out(sink);
    out.put(' ');
    if (int32_t rc = out.finish()) return rc;
  }
  return write(sink);
}

struct RealLayout {
  int32_t width, w, d, e, scale;
  bool fixed;
};

// F11.6 or 1P E15.7 for REAL, F20.15 or 1P E24.16 for DOUBLE PRECISION.
template <typename T>
RealLayout real_layout(T x) {
  double a = std::fabs(static_cast<double>(x));
  if (std::isnan(a)) return sizeof(T) == 4 ? RealLayout{15, 15, 7, 2, 1, false} : RealLayout{24, 24, 16, 2, 1, false};
  if constexpr (sizeof(T) == 4) {
    if (a >= 0.1 && static_cast<float>(a) < 100.0f) return {11, 11, 6, -1, 0, true};
    return {15, 15, 7, 2, 1, false};
  } else {
    if (a >= 0.1 && a < 100.0) return {20, 20, 15, -1, 0, true};
    int32_t e = (a < 1.0e-99 || a >= 9.999999995e+99) ? 3 : 2;
    return {24, 24, 16, e, 1, false};
  }
}

template <typename T>
int32_t list_real(T x) {
  RealLayout layout = real_layout(x);
  bool edited = false;
  const int32_t rc = separated_value(layout.width, [&](const RecordSink& sink) {
    edited = true;
    EditModes modes = statement_modes();
    modes.scale = layout.scale;
    const EditDescriptor edit{layout.fixed ? 'F' : 'E', 0, layout.w, layout.d, layout.e};
    const double v = static_cast<double>(x);
    return layout.fixed ? output_F(v, edit, modes, sink) : output_E(v, edit, modes, sink);
  });
  if (!edited) return rc;
  // The statement's scale: REAL leaves it at 0, DOUBLE PRECISION as it edited.
  io_state.scale = sizeof(T) == 4 ? 0 : layout.scale;
  SET_IOSTAT(rc);
  state.last_was_char = false;
  return rc;
}

template <typename T>
int32_t list_complex(T re, T im) {
  int32_t wr = real_layout(re).width, wi = real_layout(im).width;
  bool whole = int64_t{wr} + wi + 3 < io_state.limit;
  int32_t rc = value_separator(whole ? wr + wi + 3 : wr + 2);
  if (!rc) rc = io_state.sink_putc('(');
  state.in_complex = true;
  if (!rc) rc = list_real(re);
  if (!rc) rc = io_state.sink_putc(',');
  state.in_complex = true;
  if (!rc && !whole) rc = io_state.sink_endrec();
  if (!rc) rc = list_real(im);
  if (!rc) rc = io_state.sink_putc(')');
  state.in_complex = false;
  state.last_was_char = false;
  return rc;
}

template <typename T>
int32_t list_integer(T v) {
  char text[16];
  auto r = std::to_chars(text, text + sizeof text, static_cast<int32_t>(v));
  const int32_t n = static_cast<int32_t>(r.ptr - text);
  return separated_value(n, [&](const RecordSink& sink) {
    state.last_was_char = false;
    FieldWriter out(sink);
    out.put(text, n);
    return out.finish();
  });
}

template <typename T>
int32_t list_logical(T v) {
  if (int32_t rc = value_separator(1)) return rc;
  state.last_was_char = false;
  return io_state.sink_putc(v != 0 ? 'T' : 'F');
}

// Undelimited: the characters run on across records, each continuation
// beginning with a blank; NUL characters are left out.
int32_t undelimited(const char* s, int32_t n) {
  if (!state.last_was_char)
    if (int32_t rc = value_separator(1)) return rc;
  for (int32_t i = 0; i < n;) {
    if (io_state.pos + 1 >= io_state.limit) {
      if (int32_t rc = io_state.sink_endrec()) return rc;
      if (int32_t rc = io_state.sink_putc(' ')) return rc;
    }
    if (s[i] == '\0') {
      ++i;
      continue;
    }
    // As many characters as fit before the record's last position.
    int64_t room = std::max<int64_t>(int64_t{io_state.limit} - 1 - io_state.pos, 1);
    int32_t run = 0;
    while (i + run < n && run < room && s[i + run] != '\0') ++run;
    if (int32_t rc = io_state.sink_puts(s + i, run)) return rc;
    i += run;
  }
  state.last_was_char = true;
  return 0;
}

int32_t delimited_char(char c) {
  if (io_state.pos + 1 >= io_state.limit)
    if (int32_t rc = io_state.sink_endrec()) return rc;
  return io_state.sink_putc(c);
}

// Delimited: continuations begin directly with the next character; a
// delimiter inside the value is doubled.
int32_t delimited(const char* s, int32_t n, char delim) {
  if (int32_t rc = value_separator(1)) return rc;
  if (int32_t rc = io_state.sink_putc(delim)) return rc;
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] == '\0') {
      if (io_state.pos + 1 >= io_state.limit)
        if (int32_t rc = io_state.sink_endrec()) return rc;
      continue;
    }
    if (int32_t rc = delimited_char(s[i])) return rc;
    if (s[i] == delim)
      if (int32_t rc = delimited_char(delim)) return rc;
  }
  return io_state.sink_putc(delim);
}

int32_t list_character(const char* s, int32_t n) {
  if (n <= 0) return 0;
  if (io_state.delim == kDelimQuote) return delimited(s, n, '"');
  if (io_state.delim == kDelimApostrophe) return delimited(s, n, '\'');
  return undelimited(s, n);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

// lwrite_SUFFIX for each item type, as write_SUFFIX.
#define VEXIL_LWRITE_VALUE(suffix, type, family) \
  extern "C" RT_API int32_t lwrite_##suffix(type v) { return list_##family(v); }
#define VEXIL_LWRITE_integer VEXIL_LWRITE_VALUE
#define VEXIL_LWRITE_logical VEXIL_LWRITE_VALUE
#define VEXIL_LWRITE_real VEXIL_LWRITE_VALUE
#define VEXIL_LWRITE_complex(suffix, type, family) \
  extern "C" RT_API int32_t lwrite_##suffix(type re, type im) { return list_complex(re, im); }
#define VEXIL_LWRITE_character(suffix, type, family) \
  extern "C" RT_API int32_t lwrite_##suffix(const type* s, int32_t n) { return list_character(s, n); }
#define VEXIL_LWRITE(suffix, type, family) VEXIL_LWRITE_##family(suffix, type, family)

VEXIL_ITEM_TYPES(VEXIL_LWRITE)

extern "C" {

RT_API int32_t init_loutput(void) {
  state = ListOutput{};
  io_state.high_water = 0;
  io_state.plus_sign = 0;
  return 0;
}

}  // extern "C"
