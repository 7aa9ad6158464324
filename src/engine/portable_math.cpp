#include "engine/portable_math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/quarter_turns.h"

// Every series below is summed to where its first term left out is under 2^-56 of the
// result; the coefficients are exact fractions rounded once (n! is exact in a double up to 22!).
namespace engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// π and π/2 as hi + lo, to 2^-106 of each.
constexpr double kPiHi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kLn2Hi = 0x1.62e42fefa39efp-1, kLn2Lo = 0x1.abc9e3b39803fp-56;
constexpr double kLog2eHi = 0x1.71547652b82fep+0, kLog2eLo = 0x1.777d0ffda0d24p-56;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

// ±1/n!, signed as the nth term of sine's and cosine's series (+ for n = 0, 1, 4, 5, …).
constexpr std::array<double, 19> kTaylor = [] {
  std::array<double, 19> t{};
  double factorial = 1;
  for (int n = 0; n < 19; ++n) {
    if (n > 1) factorial *= n;
    t[static_cast<size_t>(n)] = ((n / 2) % 2 ? -1 : 1) / factorial;
  }
  return t;
}();

// sin(hi + lo) for |hi + lo| <= π/4: x + x³·(−1/3! + x²/5! − … + x^14/17!), with lo's share
// lo·cos(hi).
double SinNear(double hi, double lo) {
  const double z = hi * hi;
  double p = 0;
  for (size_t n = 17; n >= 3; n -= 2) p = p * z + kTaylor[n];
  return hi + (hi * z * p + lo * (1 - 0.5 * z));
}

// cos(hi + lo) for |hi + lo| <= π/4: 1 − x²/2 + x⁴·(1/4! − … + x^14/18!), less lo·sin(hi).
// 1 − x²/2 is rounded once and its error added back, exactly: both differences are exact.
double CosNear(double hi, double lo) {
  const double z = hi * hi;
  double p = 0;
  for (size_t n = 18; n >= 4; n -= 2) p = p * z + kTaylor[n];
  const double half = 0.5 * z, w = 1 - half;
  return w + (((1 - w) - half) + (z * z * p - hi * lo));
}

// atan(k/8) for k = 0…8 as hi + lo.
constexpr std::array<std::pair<double, double>, 9> kAtanEighths = {{
    {0, 0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
}};

// atan(t) for 0 <= t <= 1: atan(c) + atan(u) with c the nearest eighth and
// u = (t − c) / (1 + t·c), |u| <= 1/16, whose series u − u³/3 + … stops at u^15/15.
double AtanUnit(double t) {
  const int k = static_cast<int>(t * 8 + 0.5);
  const double c = k / 8.0;
  const double u = k == 0 ? t : (t - c) / (1 + t * c), z = u * u;
  double p = 0;
  for (int n = 15; n >= 3; n -= 2) p = p * z + ((n / 2) % 2 ? -1.0 : 1.0) / n;
  const auto& [hi, lo] = kAtanEighths[static_cast<size_t>(k)];
  return hi + (lo + (u + u * z * p));
}

// (std::bit_cast is younger than the WebAssembly build's C++ library.)
uint64_t BitsOf(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}
double FromBits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// 2^k for a k that keeps it normal.
double PowerOfTwo(int k) { return FromBits(static_cast<uint64_t>(k + 1023) << 52); }

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return kNaN;
  const double ax = std::fabs(x);
  if (ax < 0x1p-26) return x;  // x³/6 is under half an ulp of x (and the sign of a zero kept)
  if (ax <= kQuarterPi) return SinNear(x, 0);
  const QuarterTurns q = SplitQuarterTurns(ax);
  const double s = q.turns % 2 ? CosNear(q.hi, q.lo) : SinNear(q.hi, q.lo);
  return (q.turns >= 2) != (x < 0) ? -s : s;
}

double Cos(double x) {
  if (!std::isfinite(x)) return kNaN;
  const double ax = std::fabs(x);
  if (ax < 0x1p-27) return 1;  // x²/2 is under half an ulp of 1
  if (ax <= kQuarterPi) return CosNear(ax, 0);
  const QuarterTurns q = SplitQuarterTurns(ax);
  const double c = q.turns % 2 ? SinNear(q.hi, q.lo) : CosNear(q.hi, q.lo);
  return q.turns == 1 || q.turns == 2 ? -c : c;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const double ax = std::fabs(x), ay = std::fabs(y);
  const bool left = std::signbit(x);
  double a;  // the angle's size
  if (ay == 0) {
    a = left ? kPiHi : 0;
  } else if (ay <= ax) {  // within 45 degrees of the x axis
    const double t = AtanUnit(std::isinf(ay) ? 1 : ay / ax);
    a = left ? kPiHi - (t - kPiLo) : t;
  } else {  // within 45 degrees of the y axis
    const double t = AtanUnit(ax / ay);
    a = left ? kHalfPiHi + (t + kHalfPiLo) : kHalfPiHi - (t - kHalfPiLo);
  }
  return std::signbit(y) ? -a : a;
}

double Acos(double x) {
  if (!(std::fabs(x) <= 1)) return kNaN;
  return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

// 2^x = 2^k · e^(f·ln 2), k the nearest integer to x and |f| <= 1/2; e^y's series stops at
// y^14/14!.
double Exp2(double x) {
  if (std::isnan(x)) return kNaN;
  if (x >= 1024) return kInfinity;
  if (x < -1076) return 0;
  const double k = (x + 0x1.8p52) - 0x1.8p52;  // the nearest integer: 1.5·2^52 leaves no fraction
  const double f = x - k;
  const double y = f * kLn2Hi + f * kLn2Lo;
  double p = 0;
  for (int n = 14; n >= 2; --n) p = p * y + std::fabs(kTaylor[static_cast<size_t>(n)]);
  double v = 1 + (y + y * y * p);
  int e = static_cast<int>(k);
  if (e > 1023) {  // 2^1024 is no double
    v *= 2;
    --e;
  }
  // A subnormal result is rounded once, by the last multiplication.
  return e < -1022 ? v * PowerOfTwo(e + 54) * 0x1p-54 : v * PowerOfTwo(e);
}

// log2 x = e + ln(m)·log2(e) for x = m·2^e, √½ < m <= √2. With f = m − 1 (exact) and
// s = f / (2 + f): ln m = 2s + 2s³/3 + 2s⁵/5 + … = f − s·(f − R), R = 2s²/3 + 2s⁴/5 + … to s^22.
double Log2(double x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  if (std::isinf(x)) return x;
  int e = 0;
  if (x < 0x1p-1022) {  // subnormal: made normal first
    x *= 0x1p54;
    e = -54;
  }
  const uint64_t bits = BitsOf(x);
  e += static_cast<int>(bits >> 52) - 1023;
  double m = FromBits((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52));
  if (m > kSqrt2) {
    m *= 0.5;
    ++e;
  }
  const double f = m - 1, s = f / (2 + f), z = s * s;
  double r = 0;
  for (int j = 11; j >= 1; --j) r = r * z + 2.0 / (2 * j + 1);
  const double ln = f - s * (f - r * z);
  return e + (ln * kLog2eHi + ln * kLog2eLo);
}

double Hypot(double x, double y) {
  double a = std::fabs(x), b = std::fabs(y);
  if (std::isinf(a) || std::isinf(b)) return kInfinity;  // even with a NaN, as C's
  if (std::isnan(a) || std::isnan(b)) return kNaN;
  if (a < b) std::swap(a, b);
  // Scaled by a power of two (exactly) so that neither square overflows, nor the larger one
  // underflows.
  double scale = 1;
  if (a > 0x1p500) {
    a *= 0x1p-600;
    b *= 0x1p-600;
    scale = 0x1p600;
  } else if (a < 0x1p-500) {
    a *= 0x1p600;
    b *= 0x1p600;
    scale = 0x1p-600;
  }
  return std::sqrt(a * a + b * b) * scale;
}

// Long division by y's doublings: each subtraction takes d from an r with d <= r < 2d, which
// is exact, so the remainder is too.
double Fmod(double x, double y) {
  if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0) return kNaN;
  const double ay = std::fabs(y);
  double r = std::fabs(x);
  if (r < ay) return x;
  double d = ay;
  while (d * 2 <= r) d *= 2;
  for (;;) {
    if (r >= d) r -= d;
    if (d == ay) break;
    d *= 0.5;
  }
  return std::signbit(x) ? -r : r;
}

}  // namespace engine
