// The glyph numbers of the Hershey set this library draws: the character
// translation rows of fonts 101 to 114 and the glyphs present.
// Shared by the drawing routines and by the tool that builds HERSHEY.FNT,
// so both agree on every number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ombra::hershey {

inline constexpr int kFirstFont = 101;
inline constexpr int kLastFont = 114;
inline constexpr int kClassicGlyphs = 3926;  // the classic set, 1 to 3926
inline constexpr int kGlyphCount = 3938;     // with the extension 3927 to 3938
inline constexpr int kPresentCount = 1644;

// A blank advances the pen by this many glyph units.
inline constexpr int kBlankAdvance = 21;

// One translation row: the glyphs of "A", "a" and "0" (the rest of each run
// follows consecutively) and of the 32 other printable characters in
// ascending code order (33-47, 58-64, 91-96, 123-126).
struct FontRow {
  int16_t upper;
  int16_t lower;
  int16_t digit;
  std::array<int16_t, 32> other;
};

inline constexpr std::array<FontRow, 14> kFontRows{{
    {501, 601, 700, {714, 717, 733, 719, 2271, 734, 716, 721, 722, 728, 725, 711, 724, 710, 720, 712, 713, 2241, 726, 2242, 715, 2273, 3927, 3928, 3929, 3930, 3931, 2249, 2225, 723, 2226, 3932}},  // 101
    {2501, 2601, 2700, {2714, 2728, 2275, 2719, 2271, 2718, 2727, 2721, 2722, 2723, 2725, 2711, 2724, 2710, 2720, 2712, 2713, 2241, 2726, 2242, 2715, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 3934, 2226, 3932}},  // 102
    {527, 627, 700, {714, 717, 733, 719, 2271, 734, 716, 721, 722, 728, 725, 711, 724, 710, 720, 712, 713, 2241, 726, 2242, 715, 2273, 3927, 3928, 3929, 3930, 3931, 2249, 685, 686, 687, 3932}},  // 103
    {2001, 2101, 2200, {2214, 2217, 2275, 2274, 2271, 2272, 2216, 2221, 2222, 2219, 2232, 2211, 2231, 2210, 2220, 2212, 2213, 2241, 2238, 2242, 2215, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2229, 2226, 2246}},  // 104
    {2051, 2151, 2750, {2764, 2778, 2275, 2769, 2271, 2768, 2777, 2771, 2772, 2773, 2775, 2761, 2774, 2760, 2770, 2762, 2763, 2241, 2776, 2242, 2765, 2273, 3935, 3928, 3936, 2247, 3933, 2249, 2225, 3934, 2226, 3937}},  // 105
    {3001, 3101, 3200, {3214, 3228, 2323, 3219, 2271, 3218, 3227, 3221, 3222, 3223, 3225, 3211, 3224, 3210, 3220, 3212, 3213, 2241, 3226, 2242, 3215, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2509, 2226, 2246}},  // 106
    {3051, 3151, 3250, {3264, 3278, 2323, 3269, 2271, 3268, 3277, 3271, 3272, 3273, 3275, 3261, 3274, 3260, 3270, 3262, 3263, 2241, 3276, 2242, 3265, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2509, 2226, 2246}},  // 107
    {551, 651, 700, {714, 717, 733, 719, 2271, 734, 716, 721, 722, 728, 725, 711, 724, 710, 720, 712, 713, 2241, 726, 2242, 715, 2273, 3927, 3928, 3929, 3930, 3931, 2249, 2225, 723, 2226, 3932}},  // 108
    {2551, 2651, 2750, {2764, 2778, 2275, 2769, 2271, 2768, 2777, 2771, 2772, 2773, 2775, 2761, 2774, 2760, 2770, 2762, 2763, 2241, 2776, 2242, 2765, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 3938, 2226, 3932}},  // 109
    {2027, 2127, 700, {714, 717, 733, 719, 2271, 734, 716, 721, 722, 728, 725, 711, 724, 710, 720, 712, 713, 2241, 726, 2242, 715, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 685, 686, 687, 3937}},  // 110
    {2801, 2901, 2200, {2214, 2217, 2275, 2274, 2271, 2272, 2216, 2221, 2222, 2219, 2232, 2211, 2231, 2210, 2220, 2212, 2213, 2241, 2238, 2242, 2215, 2273, 2827, 2828, 2829, 2830, 3933, 2249, 2927, 2928, 2929, 2930}},  // 111
    {3501, 3601, 3700, {3714, 3728, 2323, 3719, 2271, 3718, 3727, 3721, 3722, 3723, 3725, 3711, 3724, 3710, 3720, 3712, 3713, 2241, 3726, 2242, 3715, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2229, 2226, 2246}},  // 112
    {3301, 3401, 3700, {3714, 3728, 2323, 3719, 2271, 3718, 3727, 3721, 3722, 3723, 3725, 3711, 3724, 3710, 3720, 3712, 3713, 2241, 3726, 2242, 3715, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2229, 2226, 2246}},  // 113
    {3801, 3901, 3700, {3714, 3728, 2323, 3719, 2271, 3718, 3727, 3721, 3722, 3723, 3725, 3711, 3724, 3710, 3720, 3712, 3713, 2241, 3726, 2242, 3715, 2273, 2223, 3928, 2224, 3930, 3933, 2249, 2225, 2229, 2226, 2246}},  // 114
}};

struct GlyphRange {
  int16_t first;
  int16_t last;
};

inline constexpr GlyphRange kPresentRanges[] = {
    {1, 50}, {197, 235}, {238, 240}, {242, 242}, {246, 246}, {250, 250}, {252, 252}, {254, 254}, {256, 256},
    {258, 259}, {261, 276}, {278, 282}, {284, 284}, {501, 576}, {583, 583}, {601, 677}, {683, 687},
    {697, 735}, {737, 746}, {750, 768}, {796, 834}, {840, 847}, {850, 857}, {860, 874}, {899, 910},
    {1001, 1076}, {1101, 1182}, {1184, 1187}, {1191, 1254}, {1256, 1279}, {1281, 1295}, {1401, 1412},
    {2001, 2077}, {2101, 2182}, {2184, 2187}, {2190, 2279}, {2281, 2299}, {2301, 2312}, {2317, 2332},
    {2367, 2382}, {2401, 2412}, {2501, 2526}, {2551, 2576}, {2601, 2626}, {2651, 2676}, {2697, 2729},
    {2747, 2779}, {2801, 2832}, {2901, 2932}, {3001, 3026}, {3051, 3076}, {3101, 3126}, {3151, 3176},
    {3197, 3229}, {3247, 3279}, {3301, 3326}, {3401, 3429}, {3501, 3526}, {3601, 3626}, {3697, 3729},
    {3801, 3826}, {3901, 3938}
};

// The row of a font code; codes outside 101 to 114 read as 101.
constexpr const FontRow& font_row(int font) {
  return kFontRows[static_cast<size_t>(font >= kFirstFont && font <= kLastFont ? font - kFirstFont : 0)];
}

// The glyph of character code C in FONT: -1 outside 32 to 126, 0 for a
// blank (and for "Y" and "Z" in fonts 103 and 110, which have no such
// glyphs; their "y" and "z" come from outside the rows).
constexpr int16_t glyph_of(int font, int c) {
  if (c < 32 || c > 126) return -1;
  if (c == ' ') return 0;
  const bool greek = font == 103 || font == 110;
  if (greek) {
    if (c == 'Y' || c == 'Z') return 0;
    if (c == 'y') return font == 103 ? 683 : 2184;
    if (c == 'z') return font == 103 ? 684 : 2185;
  }
  const FontRow& row = font_row(font);
  if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(row.upper + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<int16_t>(row.lower + (c - 'a'));
  if (c >= '0' && c <= '9') return static_cast<int16_t>(row.digit + (c - '0'));
  int k = c - 33;                 // 33-47 give 0-14
  if (c >= 58) k -= 10;           // 58-64 give 15-21
  if (c >= 91) k -= 26;           // 91-96 give 22-27
  if (c >= 123) k -= 26;          // 123-126 give 28-31
  return row.other[static_cast<size_t>(k)];
}

// The glyphs present as a bit set, bit N - 1 for glyph N.
class PresentSet {
 public:
  constexpr PresentSet() {
    for (const GlyphRange& r : kPresentRanges)
      for (int n = r.first; n <= r.last; ++n) words_[static_cast<size_t>((n - 1) / 32)] |= 1u << ((n - 1) % 32);
  }
  constexpr bool contains(int n) const {
    return n >= 1 && n <= kGlyphCount && (words_[static_cast<size_t>((n - 1) / 32)] >> ((n - 1) % 32) & 1u) != 0;
  }

 private:
  std::array<uint32_t, (kGlyphCount + 31) / 32> words_{};
};

inline constexpr PresentSet kPresent{};

}  // namespace ombra::hershey
