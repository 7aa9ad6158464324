#include "engine/quarter_turns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// 2/π in binary, 32 bits a word from the first bit after the point: as far as the largest
// double's exponent reaches, and a window's width beyond it.
constexpr std::array<uint32_t, 40> kTwoOverPi = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};

// π/2 = kHalfPiHi + kHalfPiLo to 2^-107.
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;

constexpr int kWindowWords = 7;                     // the 224 bits of 2/π that x meets
constexpr int kProductWords = kWindowWords + 2;     // times x's 53-bit significand
constexpr int kFractionWords = 6;                   // the rest, 192 bits of it, read back

struct DoubleDouble {
  double hi, lo;
};

DoubleDouble TwoSum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's halves of 26 bits, whose products are exact.
DoubleDouble Split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// The 32 bits of a little-endian number that start at bit `from` (>= 0).
template <size_t N>
uint32_t BitsAt(const std::array<uint32_t, N>& words, int from) {
  const auto i = static_cast<size_t>(from / 32);
  const uint64_t low = words[i], high = i + 1 < N ? words[i + 1] : 0;
  return static_cast<uint32_t>(((high << 32) | low) >> (from % 32));
}

}  // namespace

// Payne and Hanek's reduction: x·2/π modulo 4, multiplied out in integers from the bits of
// 2/π that x's exponent makes count. x = m·2^e; a bit 2^-k of 2/π adds m·2^(e-k), a multiple
// of 4 for k <= e - 2, so the window starts at bit e - 1.
QuarterTurns SplitQuarterTurns(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const int first = std::max(1, e - 1);  // the window's first bit, counted from 1 after the point

  std::array<uint32_t, kWindowWords> window{};  // little-endian
  const int word = (first - 1) / 32, shift = (first - 1) % 32;
  for (int j = 0; j < kWindowWords; ++j) {
    const auto at = static_cast<size_t>(word + j);
    const uint64_t pair = (uint64_t{kTwoOverPi[at]} << 32) | kTwoOverPi[at + 1];
    window[static_cast<size_t>(kWindowWords - 1 - j)] = static_cast<uint32_t>(pair >> (32 - shift));
  }

  std::array<uint32_t, kProductWords> product{};
  const uint64_t half[2] = {m & 0xffffffff, m >> 32};
  for (size_t h = 0; h < 2; ++h) {
    uint64_t carry = 0;
    for (size_t i = 0; i < kWindowWords; ++i) {
      const uint64_t t = half[h] * window[i] + product[i + h] + carry;
      product[i + h] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[kWindowWords + h] = static_cast<uint32_t>(carry);
  }

  // The product is x·2/π (mod 4) times 2^point: two bits of whole quarter turns above, the
  // fraction of one below.
  const int point = first + 32 * kWindowWords - 1 - e;
  QuarterTurns q;
  q.turns = static_cast<int>(BitsAt(product, point) & 3);
  std::array<uint32_t, kFractionWords> fraction{};  // big-endian
  for (int k = 0; k < kFractionWords; ++k) fraction[static_cast<size_t>(k)] = BitsAt(product, point - 32 * (k + 1));
  // Past half a turn the nearer quarter is the next one, and the rest is 1 - fraction (the
  // complement, short by its last bit's unit, 2^-192 of a quarter turn).
  const bool past = (fraction[0] >> 31) != 0;
  if (past) {
    q.turns = (q.turns + 1) & 3;
    for (uint32_t& f : fraction) f = ~f;
  }
  // The fraction as a double-double, summed from its first word: each sum's rounding error
  // is kept in lo.
  double hi = 0, lo = 0, scale = 0x1p-32;
  for (uint32_t f : fraction) {
    const DoubleDouble s = TwoSum(hi, f * scale);
    hi = s.hi;
    lo += s.lo;
    scale *= 0x1p-32;
  }
  const DoubleDouble turned = TwoSum(hi, lo);
  // ... times π/2.
  const DoubleDouble p = TwoProduct(turned.hi, kHalfPiHi);
  const DoubleDouble r = TwoSum(p.hi, p.lo + (turned.hi * kHalfPiLo + turned.lo * kHalfPiHi));
  q.hi = past ? -r.hi : r.hi;
  q.lo = past ? -r.lo : r.lo;
  return q;
}

}  // namespace engine
