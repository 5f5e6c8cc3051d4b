// ADJUSTL and ADJUSTR of scalars and of CHARACTER arrays.
#include <cstring>

#include "vexil/character.h"
#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/argument_view.h"
#include "vexil/intrinsic/character_length.h"
#include "vexil/storage.h"

namespace {

using vexil::usable_length;

// LEN bytes of S into OUT without the leading blanks, blank-filled on the right.
void adjust_left(const char* s, int32_t len, char* out) {
  // K counts the leading blanks. For "  ab " with LEN 5 it is 2: "ab " moves to the front and two
  // blanks fill the end. An all-blank text gives K = LEN, so nothing moves and the whole of OUT is
  // filled.
  int32_t k = 0;
  while (k < len && s[k] == ' ') ++k;
  std::memmove(out, s + k, static_cast<size_t>(len - k));
  std::memset(out + len - k, ' ', static_cast<size_t>(k));
}

// LEN bytes of S into OUT without the trailing blanks, blank-filled on the left.
void adjust_right(const char* s, int32_t len, char* out) {
  // KEPT is the length up to the last non-blank: "ab  " keeps 2 of 4 bytes, which land at offset 2
  // behind two blanks.
  int32_t kept = vexil::last_non_blank(vexil::text(s, len));
  std::memmove(out + len - kept, s, static_cast<size_t>(kept));
  std::memset(out, ' ', static_cast<size_t>(len - kept));
}

using Adjust = void (*)(const char*, int32_t, char*);

// Shared by both scalar entries, which differ only in the ADJUST routine and the exhaustion text.
// The block is not freed here; it passes to the caller through RESULT.
char_temp* adjust_scalar(char_temp* result, const char* s, int32_t len, Adjust adjust,
                              const char* exhausted) {
  len = usable_length(len);
  // RESULT is made empty first, so a zero length returns a null address and no allocation takes
  // place.
  result->address = nullptr;
  result->length = 0;
  if (len == 0) return result;
  char* block = static_cast<char*>(Alloc(len));
  // fatal does not return, so ADJUST never receives a null block.
  if (!block) vexil::fatal(exhausted);
  adjust(s, len, block);
  result->address = block;
  result->length = len;
  return result;
}

// The elements of the result lie end to end in one block, LEN bytes each, in array element order,
// whatever the spacing of the source.
cvector_desc* adjust_array(cvector_desc* result, int32_t rank, const cptr_desc* source,
                           int32_t element_len, Adjust adjust) {
  vexil::ArrayView view(rank, source);
  int32_t len = usable_length(element_len);
  view.temporary_extents(result->extent);
  char* out = static_cast<char*>(vexil::temporary_storage(view.count(), len));
  // The start of the block is stored before the walk, because the visitor moves OUT on by LEN
  // after each element.
  result->address = out;
  result->char_len = len;
  view.for_each([&](const char* element) {
    adjust(element, len, out);
    out += len;
  });
  return result;
}

}  // namespace

extern "C" {

RT_API char_temp* adjustl_ch(char_temp* result, const char* s, int32_t len) {
  return adjust_scalar(result, s, len, adjust_left, "Out of memory in ADJUSTL intrinsic");
}

RT_API char_temp* adjustr_ch(char_temp* result, const char* s, int32_t len) {
  return adjust_scalar(result, s, len, adjust_right, "Out of memory in ADJUSTR intrinsic");
}

RT_API cvector_desc* adjustl_cha(cvector_desc* result, int32_t rank, const cptr_desc* source,
                                 int32_t element_len) {
  return adjust_array(result, rank, source, element_len, adjust_left);
}

RT_API cvector_desc* adjustr_cha(cvector_desc* result, int32_t rank, const cptr_desc* source,
                                 int32_t element_len) {
  return adjust_array(result, rank, source, element_len, adjust_right);
}

}  // extern "C"
