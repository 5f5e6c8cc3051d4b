#include "vexil/edit/format_items.h"

#include <climits>
#include <cstring>

namespace vexil {

FormatCache format_cache;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads the text in place; every routine returns 0 or the code of the fault
// (with its argument in `arg` when it has one).
struct Lexer {
  const char* text;
  int32_t end;     // index of the last character
  int32_t cursor;  // index of the next character to examine
  int32_t arg = 0;
  bool has_arg = false;

  void skip_blanks() {
    while (cursor <= end && text[cursor] == ' ') ++cursor;
  }

  // The next non-blank character, left in place.  Running past the text, or
  // standing on its last character when that is not ")", is 116.
  int32_t nonblank(char& c) {
    skip_blanks();
    if (cursor > end || (cursor == end && text[cursor] != ')')) return 116;
    c = text[cursor];
    return 0;
  }

  // An unsigned integer; blanks may stand between its digits.  A value above
  // HUGE(0) is as malformed as a missing one (120).
  int32_t value(int32_t& out) {
    char c = 0;
    if (int32_t rc = nonblank(c)) return rc;
    if (!is_digit(c)) return 120;
    int64_t v = 0;
    do {
      v = v * 10 + (text[cursor] - '0');
      if (v > INT32_MAX) return 120;
      if (++cursor <= end && text[cursor] == ' ') skip_blanks();
    } while (cursor <= end && is_digit(text[cursor]));
    out = static_cast<int32_t>(v);
    return 0;
  }

  // A width, exponent width or position count: nonzero.
  int32_t width(int32_t& out) {
    if (int32_t rc = value(out)) return rc;
    return out == 0 ? 121 : 0;
  }

  // True (and consumed) when the next non-blank character is WANTED.
  int32_t accept(char wanted, bool& found) {
    char c = 0;
    found = false;
    if (int32_t rc = nonblank(c)) return rc;
    if (upper(c) == wanted) {
      found = true;
      ++cursor;
    }
    return 0;
  }

  int32_t fault_with(int32_t code, char c) {
    arg = c;
    has_arg = true;
    return code;
  }
};

// w.d, then Ee when EXPONENT allows one.
int32_t real_shape(Lexer& L, FormatItem& item, bool exponent) {
  bool found;
  if (int32_t rc = L.width(item.w)) return rc;
  if (int32_t rc = L.accept('.', found)) return rc;
  if (!found) return 122;
  if (int32_t rc = L.value(item.d)) return rc;
  item.e = -1;
  if (!exponent) return 0;
  if (int32_t rc = L.accept('E', found)) return rc;
  return found ? L.width(item.e) : 0;
}

// w[.m] of I, B, O and Z.
int32_t integer_shape(Lexer& L, FormatItem& item) {
  bool found;
  if (int32_t rc = L.width(item.w)) return rc;
  item.m = 1;
  if (int32_t rc = L.accept('.', found)) return rc;
  return found ? L.value(item.m) : 0;
}

int32_t data_shape(Lexer& L, FormatItem& item) {
  bool found;
  switch (item.kind) {
    case 'I': case 'O': case 'Z': case 'B': return integer_shape(L, item);
    case 'F': case 'D': return real_shape(L, item, false);
    case 'G': return real_shape(L, item, true);
    case 'E':
      item.variant = 0;
      if (int32_t rc = L.accept('N', found)) return rc;
      if (found) {
        item.variant = 'N';
      } else {
        if (int32_t rc = L.accept('S', found)) return rc;
        if (found) item.variant = 'S';
      }
      return real_shape(L, item, true);
    case 'L': return L.width(item.w);
    default: {  // A
      char c = 0;
      item.w = 0;
      if (int32_t rc = L.nonblank(c)) return rc;
      return is_digit(c) ? L.width(item.w) : 0;
    }
  }
}

bool is_data_letter(char u) {
  switch (u) {
    case 'A': case 'D': case 'E': case 'F': case 'G': case 'I': case 'L': case 'O': case 'Z':
      return true;
    default: return false;
  }
}

// The repeat count (or kP) before a descriptor: R and GIVEN, or SCALED when
// the digits were a scale factor.
int32_t repeat_prefix(Lexer& L, int32_t& r, bool& given, bool& scaled) {
  char c = 0;
  r = 1;
  given = scaled = false;
  if (int32_t rc = L.nonblank(c)) return rc;
  if (!is_digit(c)) return 0;
  if (int32_t rc = L.value(r)) return rc;
  if (int32_t rc = L.nonblank(c)) return rc;
  if (upper(c) == 'P') {
    ++L.cursor;
    scaled = true;
    return 0;
  }
  if (r == 0) return 121;
  if (c == ',') return 126;
  given = true;
  return 0;
}

// B: Bw[.m] is data; BN and BZ set the blank mode.
int32_t b_prefix(Lexer& L, FormatItem& item) {
  char c = 0;
  if (int32_t rc = L.nonblank(c)) return rc;
  if (is_digit(c)) return 0;
  char u = upper(c);
  if (u != 'N' && u != 'Z') return L.fault_with(124, c);
  if (item.given) return 128;
  ++L.cursor;
  item.kind = 'N';
  item.r = u == 'Z' ? 1 : 0;
  return 0;
}

// Tn, TLn, TRn.
int32_t tab_shape(Lexer& L, FormatItem& item) {
  bool left, right = false;
  if (int32_t rc = L.accept('L', left)) return rc;
  if (!left)
    if (int32_t rc = L.accept('R', right)) return rc;
  item.variant = left ? 'L' : right ? 'R' : 0;
  return L.width(item.r);
}

int32_t sign_shape(Lexer& L, FormatItem& item) {
  bool plus, minus_s;
  if (int32_t rc = L.accept('P', plus)) return rc;
  if (!plus)
    if (int32_t rc = L.accept('S', minus_s)) return rc;
  item.variant = plus ? '+' : 0;
  return 0;
}

// +kP, -kP.
int32_t signed_scale(Lexer& L, FormatItem& item, char sign) {
  int32_t k;
  bool p;
  if (int32_t rc = L.value(k)) return rc;
  if (int32_t rc = L.accept('P', p)) return rc;
  if (!p) return 123;
  item.kind = 'P';
  item.r = sign == '-' ? -k : k;
  return 0;
}

// Past a quoted string whose first character is at the cursor: false when
// it does not close before the last character (the walk then reports it,
// after copying what comes before).
bool skip_string(Lexer& L, char delim) {
  for (int32_t i = L.cursor;; ++i) {
    if (i >= L.end) return false;
    if (L.text[i] != delim) continue;
    if (i + 1 < L.end && L.text[i + 1] == delim) {
      ++i;
      continue;
    }
    L.cursor = i + 1;
    return true;
  }
}

enum class Next { kGoOn, kStop };

// The control descriptor U (consumed) of ITEM; its fault, or 0.
int32_t control(Lexer& L, FormatItem& item, char u, Next& next) {
  next = Next::kGoOn;
  item.kind = u;
  switch (u) {
    case '(': case ':': case '/': return 0;
    case ')': item.at = L.cursor - 1; return 0;
    case '\'': case '"':
      if (item.given) return 130;
      item.at = L.cursor;
      if (!skip_string(L, item.raw)) next = Next::kStop;
      return 0;
    case 'H':
      if (!item.given) return 129;
      item.at = L.cursor;
      if (item.r > L.end - L.cursor) next = Next::kStop;
      else L.cursor += item.r;
      return 0;
    case 'X': return item.given ? 0 : 131;
    case 'T': return item.given ? 132 : tab_shape(L, item);
    case 'S': return item.given ? 127 : sign_shape(L, item);
    case '+': case '-': return signed_scale(L, item, u);
    default: return L.fault_with(125, item.raw);
  }
}

// The next item at the cursor: 0, or the fault met in it.
int32_t next_item(Lexer& L, FormatItem& item, Next& next) {
  next = Next::kGoOn;
  char c = 0;
  for (;;) {
    if (int32_t rc = L.nonblank(c)) return rc;
    if (c != ',') break;
    ++L.cursor;
  }
  bool scaled;
  if (int32_t rc = repeat_prefix(L, item.r, item.given, scaled)) return rc;
  if (scaled) {
    item.kind = 'P';
    return 0;
  }
  item.raw = L.text[L.cursor++];
  const char u = upper(item.raw);
  item.kind = u;
  if (u == 'B')
    if (int32_t rc = b_prefix(L, item)) return rc;
  if (item.kind == 'N') return 0;
  if (is_data_letter(u) || u == 'B') return data_shape(L, item);
  return control(L, item, u, next);
}

}  // namespace

std::vector<FormatItem> parse_format(const char* text, int32_t length, int32_t from) {
  std::vector<FormatItem> items;
  Lexer L{text, length - 1, from};
  int32_t depth = 0;
  for (;;) {
    FormatItem item;
    Next next;
    if (int32_t code = next_item(L, item, next)) {
      item = FormatItem{};
      item.kind = '!';
      item.r = code;
      item.given = L.has_arg;
      item.w = L.arg;
      items.push_back(item);
      return items;
    }
    items.push_back(item);
    if (next == Next::kStop) {
      // The walk reports the literal that runs past the text; it never
      // steps beyond it.
      FormatItem fault;
      fault.r = 137;
      items.push_back(fault);
      return items;
    }
    if (item.kind == '(') ++depth;
    if (item.kind == ')' && depth-- == 0) return items;
  }
}

const FormatItem* FormatCache::items(const char* text, int32_t length, int32_t from) {
  const auto size = static_cast<size_t>(length);
  auto matches = [&](const Entry& e) {
    return e.used && e.text.size() == size && std::memcmp(e.text.data(), text, size) == 0;
  };
  if (matches(entries_[last_])) return entries_[last_].items.data();
  for (int i = 0; i < kEntries; ++i)
    if (matches(entries_[i])) {
      last_ = i;
      return entries_[i].items.data();
    }
  Entry& e = entries_[next_];
  try {
    e.used = false;
    e.text.assign(text, size);
    e.items = parse_format(text, length, from);
    e.used = true;
  } catch (...) {
    return nullptr;
  }
  last_ = next_;
  next_ = (next_ + 1) % kEntries;
  return e.items.data();
}

}  // namespace vexil
