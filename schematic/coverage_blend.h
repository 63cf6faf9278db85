// An opaque colour drawn over an image's 32-bit pixels at a coverage, as
// cairo's image compositor blends it: each channel s·a + d·(255 − a), each
// product divided by 255 with rounding, the sum saturated. The spans of
// filled and stroked paths round with 0x7F added, pixman's mask compositing
// (glyphs) with 0x80: the two differ by one in some pixels.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace coverage_blend {

inline constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;

// The four 8-bit channels of a pixel, each in a 16-bit lane.
inline uint64_t Spread(uint32_t pixel) {
  uint64_t x = pixel;
  x = (x | x << 16) & 0x0000FFFF0000FFFF;
  return (x | x << 8) & kLanes;
}

inline uint32_t Pack(uint64_t lanes) {
  lanes = (lanes | lanes >> 8) & 0x0000FFFF0000FFFF;
  return static_cast<uint32_t>(lanes | lanes >> 16);
}

// Each channel times a, over 255, rounded with `half` added.
template <uint64_t half>
inline uint64_t Multiply(uint64_t lanes, uint32_t a) {
  const uint64_t t = lanes * a + half * 0x0001000100010001;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

template <uint64_t half>
inline uint32_t BlendOver(uint64_t src, uint32_t a, uint32_t dst) {
  uint64_t sum = Multiply<half>(src, a) + Multiply<half>(Spread(dst), 255 - a);
  sum |= 0x0100010001000100 - ((sum >> 8) & 0x0001000100010001);  // saturates
  return Pack(sum & kLanes);
}

#ifdef __SSE2__
// Each 16-bit lane times the lane of a, over 255, rounded as Multiply.
template <uint64_t half>
inline __m128i MultiplyLanes(__m128i lanes, __m128i a) {
  // (t + (t >> 8)) >> 8 is (t · 257) >> 16 for every t below 65536.
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, a), _mm_set1_epi16(half));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// BlendOver of four pixels at once, their coverage `four`: `src` the
// colour's channels twice in 16-bit lanes.
template <uint64_t half>
inline void BlendFourOver(__m128i src, uint32_t four, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  __m128i cover = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
  cover = _mm_unpacklo_epi16(cover, cover);
  const __m128i coverLow = _mm_unpacklo_epi32(cover, cover);
  const __m128i coverHigh = _mm_unpackhi_epi32(cover, cover);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  // A sum is 256 at most: packing saturates it.
  const __m128i low = _mm_add_epi16(MultiplyLanes<half>(src, coverLow),
                                    MultiplyLanes<half>(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, coverLow)));
  const __m128i high = _mm_add_epi16(MultiplyLanes<half>(src, coverHigh),
                                     MultiplyLanes<half>(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, coverHigh)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
}
#endif

// Blend of pixels from i on: four at a time, the rest one by one.
template <uint64_t half>
inline void BlendFrom(size_t i, uint32_t pixel, const uint8_t* a, uint32_t* out, size_t count) {
#ifdef __SSE2__
  const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128());
  for (; i + 4 <= count; i += 4) {
    uint32_t four = 0;
    std::memcpy(&four, a + i, 4);
    // Uncovered pixels keep their value, wholly covered ones take the colour.
    if (four == 0) continue;
    if (four == UINT32_MAX)
      std::fill_n(out + i, 4, pixel);
    else
      BlendFourOver<half>(src, four, out + i);
  }
#endif
  const uint64_t spread = Spread(pixel);
  for (; i < count; ++i) out[i] = BlendOver<half>(spread, a[i], out[i]);
}

#if defined(__SSE2__) && defined(__GNUC__)
// Each 16-bit lane times the lane of a, over 255, rounded as Multiply.
template <uint64_t half>
__attribute__((target("avx2"), always_inline)) inline __m256i MultiplyWideLanes(__m256i lanes, __m256i a) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(lanes, a), _mm256_set1_epi16(half));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Whether each colour channel of the pixel is 0 or 255: the colour's part
// of a blend is then the coverage or nothing, without a multiplication
// (255 · a over 255 is a, whatever the rounding).
inline bool WholeChannels(uint32_t pixel) {
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t channel = pixel >> shift & 0xFF;
    if (channel != 0 && channel != 0xFF) return false;
  }
  return true;
}

// The eight pixels at `out` blended at their coverage `eight`: each 128-bit
// half of a vector is widened and packed on its own, the low half holding
// pixels 0-1 and 4-5, the high half 2-3 and 6-7. `src` is the colour's
// channels in 16-bit lanes, `whole` (when kWhole) a lane of 0xFF for each
// channel of 255.
template <uint64_t half, bool kWhole>
__attribute__((target("avx2"), always_inline)) inline void BlendEight(__m256i src, __m256i whole, uint64_t eight,
                                                                     uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i lowPixels = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1,  //
                                             4, -1, 4, -1, 4, -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
  const __m256i highPixels = _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1,  //
                                              6, -1, 6, -1, 6, -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i cover = _mm256_set1_epi64x(static_cast<long long>(eight));
  const __m256i coverLow = _mm256_shuffle_epi8(cover, lowPixels);
  const __m256i coverHigh = _mm256_shuffle_epi8(cover, highPixels);
  const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
  __m256i low = MultiplyWideLanes<half>(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(full, coverLow));
  __m256i high = MultiplyWideLanes<half>(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(full, coverHigh));
  if constexpr (kWhole) {
    low = _mm256_add_epi16(low, _mm256_and_si256(whole, coverLow));
    high = _mm256_add_epi16(high, _mm256_and_si256(whole, coverHigh));
  } else {
    low = _mm256_add_epi16(low, MultiplyWideLanes<half>(src, coverLow));
    high = _mm256_add_epi16(high, MultiplyWideLanes<half>(src, coverHigh));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(low, high));
}

// BlendEight of the eight pixels whose coverage is at `a`: uncovered
// pixels keep their value, wholly covered ones take the colour.
template <uint64_t half, bool kWhole>
__attribute__((target("avx2"), always_inline)) inline void BlendEightAt(uint32_t pixel, __m256i src, __m256i whole,
                                                                       const uint8_t* a, uint32_t* out) {
  uint64_t eight = 0;
  std::memcpy(&eight, a, 8);
  if (eight == 0) return;
  if (eight == UINT64_MAX)
    std::fill_n(out, 8, pixel);
  else
    BlendEight<half, kWhole>(src, whole, eight, out);
}

// Blend eight pixels at a time where the processor has AVX2; rows of eight
// (most glyphs) without a loop along the row.
template <uint64_t half, bool kWhole>
__attribute__((target("avx2"))) void BlendWide(uint32_t pixel, const uint8_t* a, size_t aStride, uint32_t* out,
                                               ptrdiff_t outStride, size_t rows, size_t count) {
  const __m256i src = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(pixel)), _mm256_setzero_si256());
  const __m256i whole = _mm256_cmpeq_epi16(src, _mm256_set1_epi16(255));
  if (count == 8) {
    for (; rows > 0; --rows, a += aStride, out += outStride) BlendEightAt<half, kWhole>(pixel, src, whole, a, out);
    return;
  }
  for (; rows > 0; --rows, a += aStride, out += outStride) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) BlendEightAt<half, kWhole>(pixel, src, whole, a + i, out + i);
    if (i < count) BlendFrom<half>(i, pixel, a, out, count);
  }
}

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

__attribute__((target("avx2"))) inline void FillWide(uint32_t* out, size_t count, uint32_t pixel) {
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
  size_t i = 0;
  for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), eight);
  std::fill(out + i, out + count, pixel);
}
#endif

// `rows` rows of `count` pixels, `aStride` coverage and `outStride` pixels
// apart.
template <uint64_t half>
inline void Blend(uint32_t pixel, const uint8_t* a, size_t aStride, uint32_t* out, ptrdiff_t outStride, size_t rows,
                  size_t count) {
#if defined(__SSE2__) && defined(__GNUC__)
  if (count >= 8 && HasAvx2()) {
    if (WholeChannels(pixel)) return BlendWide<half, true>(pixel, a, aStride, out, outStride, rows, count);
    return BlendWide<half, false>(pixel, a, aStride, out, outStride, rows, count);
  }
#endif
  for (; rows > 0; --rows, a += aStride, out += outStride) BlendFrom<half>(0, pixel, a, out, count);
}

}  // namespace coverage_blend

// Gives the `count` pixels at `out` the 32-bit `pixel`.
inline void FillPixelRun(uint32_t* out, size_t count, uint32_t pixel) {
#if defined(__SSE2__) && defined(__GNUC__)
  if (count >= 16 && coverage_blend::HasAvx2()) return coverage_blend::FillWide(out, count, pixel);
  if (count >= 4) {
    // Four at a time, the last four written where they end.
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (size_t i = 0; i + 4 < count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), four);
    return;
  }
#endif
  std::fill_n(out, count, pixel);
}

// Blends `pixel` (0xAARRGGBB, opaque) into the `count` pixels at `out` at
// the coverage in `a`, as the spans of a path are blended.
inline void BlendSpanCoverage(uint32_t pixel, const uint8_t* a, uint32_t* out, size_t count) {
  coverage_blend::Blend<0x7F>(pixel, a, 0, out, 0, 1, count);
}

// The same as pixman blends a mask, over `rows` rows of `count` pixels,
// `aStride` coverage and `outStride` pixels apart.
inline void BlendMaskCoverage(uint32_t pixel, const uint8_t* a, size_t aStride, uint32_t* out, ptrdiff_t outStride,
                              size_t rows, size_t count) {
  coverage_blend::Blend<0x80>(pixel, a, aStride, out, outStride, rows, count);
}
