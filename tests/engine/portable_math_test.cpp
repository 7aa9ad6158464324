/*
 * Runs the tables of expected bits through the engine's functions, then checks the functions at
 * random arguments. The random checks widen each argument to long double, ask the C library for
 * the reference and measure the distance in ulps with UlpsOff; Fmod, which has an exact result, is
 * compared bit for bit instead. Not-a-number results are tested apart, as their bits are not
 * fixed.
 */
#include "engine/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "portable_math_cases.h"

namespace {

using portable_math_cases::BitsOf;
using portable_math_cases::Fn;

template <class T>
std::string Call(Fn f, T x, T y) {
  char text[96];
  // %a prints the arguments as exact hexadecimal, so a failing case can be copied into the tables
  // without loss.
  std::snprintf(text, sizeof text, "%s(%a, %a)", portable_math_cases::Name(f), static_cast<double>(x), static_cast<double>(y));
  return text;
}

TEST(PortableMath, DoubleResultsAreTheSameToTheBit) {
  for (const auto& c : portable_math_cases::kDoubles)
    EXPECT_EQ(BitsOf<uint64_t>(portable_math_cases::Apply(c.f, c.x, c.y)), c.bits) << Call(c.f, c.x, c.y);
}

TEST(PortableMath, FloatResultsAreTheSameToTheBit) {
  for (const auto& c : portable_math_cases::kFloats)
    EXPECT_EQ(BitsOf<uint32_t>(portable_math_cases::Apply(c.f, c.x, c.y)), c.bits) << Call(c.f, c.x, c.y);
}

TEST(PortableMath, NaNWhereThereIsNoResult) {
  constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {engine::Sin(inf), engine::Sin(-inf), engine::Sin(nan), engine::Cos(inf), engine::Cos(nan),
                   engine::Atan2(nan, 1.0), engine::Atan2(1.0, nan), engine::Acos(1.0000000000000002),
                   engine::Acos(-inf), engine::Acos(nan), engine::Exp2(nan), engine::Log2(-1.0),
                   engine::Log2(-0x1p-1074), engine::Log2(nan), engine::Hypot(nan, 1.0), engine::Fmod(1.0, 0.0),
                   engine::Fmod(inf, 1.0), engine::Fmod(nan, 1.0), engine::Fmod(1.0, nan)})
    EXPECT_TRUE(std::isnan(v)) << v;
  // Floats stand outside the loop because its brace list must hold one type.
  EXPECT_TRUE(std::isnan(engine::Sin(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(engine::Acos(1.0000001f)));
}

// Against the C library in long double, here more precise than either result.
template <class T>
double UlpsOff(T got, long double want) {
  const T nearest = static_cast<T>(want);
  // The gap above the magnitude, for example 2^-52 for a double at 1. For a result of zero it is
  // the smallest subnormal, so the division below stays defined. want must round to a finite T, or
  // this is infinity minus infinity.
  const T ulp = std::nextafter(std::fabs(nearest), std::numeric_limits<T>::infinity()) - std::fabs(nearest);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / ulp);
}

struct Arguments {
  std::mt19937_64 random{20260101};
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  // Any sign, any exponent in [lo, hi].
  double Spread(int lo, int hi) {
    // Picks the exponent evenly, so 2^-60 comes up as often as 2^60; the magnitude lies between
    // 2^lo and 2^(hi + 1).
    const double v = std::ldexp(Uniform(1, 2), std::uniform_int_distribution<int>(lo, hi)(random));
    return random() % 2 ? -v : v;
  }
};

TEST(PortableMath, DoublesWithinTwoUlpsAndFloatsCorrectlyRounded) {
  Arguments a;
  double worstDouble = 0, worstFloat = 0;
  std::string atDouble, atFloat;
  // wantFloat is computed from the argument already rounded to float; using want would charge that
  // rounding to the function.
  auto check = [&](Fn f, double x, double y, long double want, long double wantFloat) {
    const double d = UlpsOff(portable_math_cases::Apply(f, x, y), want);
    if (d > worstDouble) {
      worstDouble = d;
      atDouble = Call(f, x, y);
    }
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const double s = UlpsOff(portable_math_cases::Apply(f, fx, fy), wantFloat);
    if (s > worstFloat) {
      worstFloat = s;
      atFloat = Call(f, fx, fy);
    }
  };
  for (int i = 0; i < 20000; ++i) {
    // One angle in four comes from the wide spread and may reach about 2^101.
    const double angle = i % 4 ? a.Uniform(-100, 100) : a.Spread(-20, 100);
    check(Fn::kSin, angle, 0, std::sin(static_cast<long double>(angle)), std::sin(static_cast<long double>(static_cast<float>(angle))));
    check(Fn::kCos, angle, 0, std::cos(static_cast<long double>(angle)), std::cos(static_cast<long double>(static_cast<float>(angle))));
    const double y = a.Spread(-60, 60), x = a.Spread(-60, 60);
    const auto fy = static_cast<float>(y), fx = static_cast<float>(x);
    check(Fn::kAtan2, y, x, std::atan2(static_cast<long double>(y), static_cast<long double>(x)),
          std::atan2(static_cast<long double>(fy), static_cast<long double>(fx)));
    check(Fn::kHypot, y, x, std::hypot(static_cast<long double>(y), static_cast<long double>(x)),
          std::hypot(static_cast<long double>(fy), static_cast<long double>(fx)));
    // Even i give 1 - 2^-1 up to 1 - 2^-49, with the sign of angle, to crowd the ends of the
    // domain.
    const double c = i % 2 ? a.Uniform(-1, 1) : std::copysign(1 - std::ldexp(1, -(i % 50) - 1), angle);
    check(Fn::kAcos, c, 0, std::acos(static_cast<long double>(c)), std::acos(static_cast<long double>(static_cast<float>(c))));
    // From -125 up, the float results stay normal numbers.
    const double e = i % 2 ? a.Uniform(-125, 127) : a.Uniform(-2, 2);
    check(Fn::kExp2, e, 0, std::exp2(static_cast<long double>(e)), std::exp2(static_cast<long double>(static_cast<float>(e))));
    const double l = std::fabs(i % 2 ? a.Spread(-126, 127) : a.Uniform(0.5, 2));
    check(Fn::kLog2, l, 0, std::log2(static_cast<long double>(l)), std::log2(static_cast<long double>(static_cast<float>(l))));
  }
  EXPECT_LE(worstDouble, 2.0) << atDouble;
  EXPECT_LE(worstFloat, 0.5001) << atFloat;  // the reference's own error is far below this
}

TEST(PortableMath, FmodIsExact) {
  Arguments a;
  for (int i = 0; i < 20000; ++i) {
    // Spread never returns zero here, so y is a valid divisor; x / y can reach about 2^1074.
    const double x = a.Spread(-50, 1023), y = a.Spread(-50, 50);
    EXPECT_EQ(BitsOf<uint64_t>(engine::Fmod(x, y)), BitsOf<uint64_t>(std::fmod(x, y))) << Call(Fn::kFmod, x, y);
  }
}

}  // namespace
