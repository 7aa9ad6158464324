/*
 * Holds tables of inputs and expected bit patterns for eight math functions, in double and in
 * float, with the helpers to replay them. A caller walks kDoubles or kFloats, hands a row's
 * function and arguments to Apply, turns the result into an integer with BitsOf and compares that
 * with the row's bits; Name supplies a printable name for a message. Nothing here depends on a
 * test framework or keeps changing state, so different programs can include it and check the same
 * rows.
 */
#pragma once
// The engine's portable math (engine/portable_math.h) to the bit, for the native test and for
// the WebAssembly build's check under Node.js: a compiler, library or machine that computes
// any of these differently fails both. Against a 4000-bit evaluation, every float result here
// is the correctly rounded one and every double within 0.8 of an ulp.
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/portable_math.h"

namespace portable_math_cases {

// The values start at 0 and index kNames in Name, so kAtan2 is 2 and finds "Atan2". A new function
// needs a case in Apply and a name at the same position in kNames; inserting it in the middle of
// only one list would shift the names after it.
enum class Fn { kSin, kCos, kAtan2, kAcos, kExp2, kLog2, kHypot, kFmod };

inline const char* Name(Fn f) {
  // The array is local, but its pointers refer to string literals, which live as long as the
  // program, so the returned pointer stays valid and must not be freed.
  constexpr const char* kNames[] = {"Sin", "Cos", "Atan2", "Acos", "Exp2", "Log2", "Hypot", "Fmod"};
  return kNames[static_cast<int>(f)];
}

// f(x) or, for the two-argument functions, f(x, y) (Atan2's y first, as its signature).
template <class T>
T Apply(Fn f, T x, T y) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out a
  // function added to Fn but forgotten here. The calls take T arguments, so a float row passes
  // floats to the engine and not widened doubles; y is ignored by the functions of one argument.
  switch (f) {
    case Fn::kSin: return engine::Sin(x);
    case Fn::kCos: return engine::Cos(x);
    // In an Atan2 row x holds the ordinate. The row with 3 and 4 expects 0x3fe4978fa3269ee1, about
    // 0.6435, the angle whose tangent is 3/4; swapped arguments would give about 0.9273.
    case Fn::kAtan2: return engine::Atan2(x, y);
    case Fn::kAcos: return engine::Acos(x);
    // The rows around -1075 pin the rounding at the very bottom. 2^-1074 is the smallest
    // subnormal, bits 1; 2^-1074.5 is about 0.71 of it and rounds up to it; 2^-1075 is exactly
    // half of it, a tie that goes to the even neighbour, zero.
    case Fn::kExp2: return engine::Exp2(x);
    case Fn::kLog2: return engine::Log2(x);
    // Two arguments of about 1e308 expect about 1.41e308, which still fits, although the square of
    // either would overflow. An infinity wins over a NaN in either position, which a plain square
    // root of a sum of squares would not give.
    case Fn::kHypot: return engine::Hypot(x, y);
    // The result takes the sign of x: -5.5 and 2 expect -1.5, and -6 and 3 expect -0.0. For 1 and
    // 0.1 the row expects slightly less than 0.1 rather than 0, because the double nearest 0.1 is
    // a little too large to fit ten times into 1.
    case Fn::kFmod: return engine::Fmod(x, y);
  }
  return x;
}

// Comparing integers is stricter than comparing floating-point values: 0.0 == -0.0 holds, but
// their bits 0x0000000000000000 and 0x8000000000000000 differ. The caller names Bits, uint64_t for
// a double, and T is deduced.
template <class Bits, class T>
Bits BitsOf(T v) {
  // With unequal sizes the copy below would read past v or drop part of it, so a wrong pairing
  // such as uint64_t with float is stopped at compile time.
  static_assert(sizeof(Bits) == sizeof(T));
  Bits b;
  // Copying the bytes is the defined way to see the representation; reading v through a pointer to
  // an integer would break the aliasing rules.
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// One expected result. It is an aggregate, so the tables can be written as brace lists and built
// at compile time; the order of the fields is the order of the values in a row.
template <class T, class Bits>
struct Case {
  Fn f;
  T x, y;
  // The IEEE 754 encoding of the result. In 0x4014000000000000 the exponent field 0x401 is 1025,
  // less the bias 1023 gives 2, and the top fraction digit 4 adds 0.25, so the value is 1.25 * 4 =
  // 5, the hypotenuse for 3 and 4.
  Bits bits;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
// Used only as an argument. No row expects a NaN, because the standard leaves a NaN's sign and
// payload open and a comparison of bits could then reject a correct result; such cases need isnan
// instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// The hexadecimal literals name the arguments exactly. 0x1.921fb54442d18p+1 is the double nearest
// π and lies about 1.22e-16 below it, so its sine is expected to be 0x3ca1a62633145c07, that same
// gap, not zero; reducing by a π kept only to double precision would lose it. The bits belong to
// these exact arguments: changing one means computing its result anew, with far more precision
// than a double has.
inline constexpr Case<double, uint64_t> kDoubles[] = {
    // sin and cos: zeros, tiny, either side of π/4, multiples of π/2 as doubles, large, the
    // largest, and the double nearest a multiple of π/2 (6381956970095103·2^797)
    {Fn::kSin, 0.0, 0.0, 0x0000000000000000},
    {Fn::kCos, 0.0, 0.0, 0x3ff0000000000000},
    {Fn::kSin, -0.0, 0.0, 0x8000000000000000},
    {Fn::kCos, -0.0, 0.0, 0x3ff0000000000000},
    {Fn::kSin, 0x1.56e1fc2f8f359p-997, 0.0, 0x01a56e1fc2f8f359},
    {Fn::kCos, 0x1.56e1fc2f8f359p-997, 0.0, 0x3ff0000000000000},
    {Fn::kSin, 0x1p-27, 0.0, 0x3e40000000000000},
    {Fn::kCos, 0x1p-27, 0.0, 0x3ff0000000000000},
    {Fn::kSin, 0x1p-1, 0.0, 0x3fdeaee8744b05f0},
    {Fn::kCos, 0x1p-1, 0.0, 0x3fec1528065b7d50},
    {Fn::kSin, 0x1p+0, 0.0, 0x3feaed548f090cee},
    {Fn::kCos, 0x1p+0, 0.0, 0x3fe14a280fb5068c},
    {Fn::kSin, -0x1p+0, 0.0, 0xbfeaed548f090cee},
    {Fn::kCos, -0x1p+0, 0.0, 0x3fe14a280fb5068c},
    {Fn::kSin, 0x1.921fb54442d18p-1, 0.0, 0x3fe6a09e667f3bcc},
    {Fn::kCos, 0x1.921fb54442d18p-1, 0.0, 0x3fe6a09e667f3bcd},
    {Fn::kSin, 0x1.921fb54442d19p-1, 0.0, 0x3fe6a09e667f3bcd},
    {Fn::kCos, 0x1.921fb54442d19p-1, 0.0, 0x3fe6a09e667f3bcc},
    {Fn::kSin, 0x1.921fb54442d18p+0, 0.0, 0x3ff0000000000000},
    {Fn::kCos, 0x1.921fb54442d18p+0, 0.0, 0x3c91a62633145c07},
    {Fn::kSin, 0x1.921fb54442d18p+1, 0.0, 0x3ca1a62633145c07},
    {Fn::kCos, 0x1.921fb54442d18p+1, 0.0, 0xbff0000000000000},
    {Fn::kSin, -0x1.921fb54442d18p+1, 0.0, 0xbca1a62633145c07},
    {Fn::kCos, -0x1.921fb54442d18p+1, 0.0, 0xbff0000000000000},
    {Fn::kSin, 0x1.921fb54442d18p+2, 0.0, 0xbcb1a62633145c07},
    {Fn::kCos, 0x1.921fb54442d18p+2, 0.0, 0x3ff0000000000000},
    {Fn::kSin, 0x1.4p+3, 0.0, 0xbfe1689ef5f34f52},
    {Fn::kCos, 0x1.4p+3, 0.0, 0xbfead9ac890c6b1f},
    {Fn::kSin, 0x1.9p+6, 0.0, 0xbfe03425b78c4db8},
    {Fn::kCos, 0x1.9p+6, 0.0, 0x3feb981dbf665fdf},
    {Fn::kSin, 0x1.e848p+19, 0.0, 0xbfd6664b2568d867},
    {Fn::kCos, 0x1.e848p+19, 0.0, 0x3fedf9df9906d32c},
    {Fn::kSin, 0x1.0f0cf064dd592p+73, 0.0, 0xbfeb453ab76bf397},
    {Fn::kCos, 0x1.0f0cf064dd592p+73, 0.0, 0x3fe0be2cef01c8f4},
    {Fn::kSin, 0x1.7e43c8800759cp+996, 0.0, 0xbfea2c16b010e385},
    {Fn::kCos, 0x1.7e43c8800759cp+996, 0.0, 0xbfe2699022adc4c1},
    {Fn::kSin, 0x1.fffffffffffffp+1023, 0.0, 0x3f7452fc98b34e97},
    {Fn::kCos, 0x1.fffffffffffffp+1023, 0.0, 0xbfefffe62ecfab75},
    {Fn::kSin, 0x1.6ac5b262ca1ffp+849, 0.0, 0x3ff0000000000000},
    {Fn::kCos, 0x1.6ac5b262ca1ffp+849, 0.0, 0xbc214ae72e6ba22f},
    // atan2 (y, x): the four quadrants, signed zeros, infinities, far apart, subnormal
    {Fn::kAtan2, 0x1p+0, 0x1p+0, 0x3fe921fb54442d18},
    {Fn::kAtan2, 0x1p+0, -0x1p+0, 0x4002d97c7f3321d2},
    {Fn::kAtan2, -0x1p+0, -0x1p+0, 0xc002d97c7f3321d2},
    {Fn::kAtan2, -0x1p+0, 0x1p+0, 0xbfe921fb54442d18},
    {Fn::kAtan2, 0.0, 0x1p+0, 0x0000000000000000},
    {Fn::kAtan2, 0.0, -0x1p+0, 0x400921fb54442d18},
    {Fn::kAtan2, -0.0, 0x1p+0, 0x8000000000000000},
    {Fn::kAtan2, -0.0, -0x1p+0, 0xc00921fb54442d18},
    {Fn::kAtan2, 0.0, 0.0, 0x0000000000000000},
    {Fn::kAtan2, 0.0, -0.0, 0x400921fb54442d18},
    {Fn::kAtan2, -0.0, 0.0, 0x8000000000000000},
    {Fn::kAtan2, -0.0, -0.0, 0xc00921fb54442d18},
    {Fn::kAtan2, 0x1p+0, 0.0, 0x3ff921fb54442d18},
    {Fn::kAtan2, -0x1p+0, 0.0, 0xbff921fb54442d18},
    {Fn::kAtan2, 0x1p+0, -0.0, 0x3ff921fb54442d18},
    {Fn::kAtan2, kInf, kInf, 0x3fe921fb54442d18},
    {Fn::kAtan2, kInf, -kInf, 0x4002d97c7f3321d2},
    {Fn::kAtan2, -kInf, kInf, 0xbfe921fb54442d18},
    {Fn::kAtan2, -kInf, -kInf, 0xc002d97c7f3321d2},
    {Fn::kAtan2, 0x1p+0, kInf, 0x0000000000000000},
    {Fn::kAtan2, 0x1p+0, -kInf, 0x400921fb54442d18},
    {Fn::kAtan2, -0x1p+0, -kInf, 0xc00921fb54442d18},
    {Fn::kAtan2, kInf, 0x1p+0, 0x3ff921fb54442d18},
    {Fn::kAtan2, -kInf, -0x1p+0, 0xbff921fb54442d18},
    {Fn::kAtan2, 0x1.56e1fc2f8f359p-997, 0x1.7e43c8800759cp+996, 0x0000000000000000},
    {Fn::kAtan2, 0x1.7e43c8800759cp+996, 0x1.56e1fc2f8f359p-997, 0x3ff921fb54442d18},
    {Fn::kAtan2, 0x1.8p+1, 0x1p+2, 0x3fe4978fa3269ee1},
    {Fn::kAtan2, 0x1p-1, 0x1.4p+3, 0x3fa9942597929f27},
    {Fn::kAtan2, -0x0.02e055c9a3f6cp-1022, -0x0.012688b70e62bp-1022, 0xbfff38892f1e0c79},
    // acos: the ends, signed zeros, near 1 and -1
    {Fn::kAcos, -0x1p+0, 0.0, 0x400921fb54442d18},
    {Fn::kAcos, -0x1p-1, 0.0, 0x4000c152382d7366},
    {Fn::kAcos, -0.0, 0.0, 0x3ff921fb54442d18},
    {Fn::kAcos, 0.0, 0.0, 0x3ff921fb54442d18},
    {Fn::kAcos, 0x1p-1, 0.0, 0x3ff0c152382d7366},
    {Fn::kAcos, 0x1p+0, 0.0, 0x0000000000000000},
    {Fn::kAcos, 0x1.ffffde7210be9p-1, 0.0, 0x3f572ba46065af15},
    {Fn::kAcos, 0x1.b7cdfd9d7bdbbp-34, 0.0, 0x3ff921fb543d4de0},
    {Fn::kAcos, -0x1.ffffffff2419p-1, 0.0, 0x400921f3ea241378},
    // exp2: integers exact, the top, where results turn subnormal and then zero
    {Fn::kExp2, 0.0, 0.0, 0x3ff0000000000000},
    {Fn::kExp2, -0.0, 0.0, 0x3ff0000000000000},
    {Fn::kExp2, 0x1p+0, 0.0, 0x4000000000000000},
    {Fn::kExp2, -0x1p+0, 0.0, 0x3fe0000000000000},
    {Fn::kExp2, 0x1p-1, 0.0, 0x3ff6a09e667f3bcc},
    {Fn::kExp2, 0x1.4p+3, 0.0, 0x4090000000000000},
    {Fn::kExp2, 0x1.79ca10c924223p-67, 0.0, 0x3ff0000000000000},
    {Fn::kExp2, 0x1.a666666666666p+1, 0.0, 0x4023b2c47bff8328},
    {Fn::kExp2, 0x1.ff8p+9, 0.0, 0x7fe0000000000000},
    {Fn::kExp2, 0x1.fffeb851eb852p+9, 0.0, 0x7fefc769e9b9c396},
    {Fn::kExp2, 0x1p+10, 0.0, 0x7ff0000000000000},
    {Fn::kExp2, -0x1.ffp+9, 0.0, 0x0010000000000000},
    {Fn::kExp2, -0x1.ff4p+9, 0.0, 0x000b504f333f9de6},
    {Fn::kExp2, -0x1.0c8p+10, 0.0, 0x0000000000000001},
    {Fn::kExp2, -0x1.0cap+10, 0.0, 0x0000000000000001},
    {Fn::kExp2, -0x1.0ccp+10, 0.0, 0x0000000000000000},
    {Fn::kExp2, -0x1.0ep+10, 0.0, 0x0000000000000000},
    // log2: powers of two exact, near 1, the largest, the smallest subnormal, 0, infinity
    {Fn::kLog2, 0x1p+0, 0.0, 0x0000000000000000},
    {Fn::kLog2, 0x1p+1, 0.0, 0x3ff0000000000000},
    {Fn::kLog2, 0x1p-1, 0.0, 0xbff0000000000000},
    {Fn::kLog2, 0x1.8p+1, 0.0, 0x3ff95c01a39fbd69},
    {Fn::kLog2, 0x1.4p+3, 0.0, 0x400a934f0979a371},
    {Fn::kLog2, 0x1.000000006df38p+0, 0.0, 0x3de3d40846f44141},
    {Fn::kLog2, 0x1.fffffff768fa1p-1, 0.0, 0xbe18c90a2ac14f3c},
    {Fn::kLog2, 0x1.7e43c8800759cp+996, 0.0, 0x408f24a09f1a8b89},
    {Fn::kLog2, 0x1.fffffffffffffp+1023, 0.0, 0x4090000000000000},
    {Fn::kLog2, 0x0.0000000000001p-1022, 0.0, 0xc090c80000000000},
    {Fn::kLog2, 0x1p-1022, 0.0, 0xc08ff00000000000},
    {Fn::kLog2, 0.0, 0.0, 0xfff0000000000000},
    {Fn::kLog2, kInf, 0.0, 0x7ff0000000000000},
    // hypot: exact triples, a result that overflows only at the end, one that does, subnormals,
    // far apart, an infinity with a NaN
    {Fn::kHypot, 0x1.8p+1, 0x1p+2, 0x4014000000000000},
    {Fn::kHypot, -0x1.8p+1, 0x1p+2, 0x4014000000000000},
    {Fn::kHypot, 0.0, 0.0, 0x0000000000000000},
    {Fn::kHypot, 0x1.1ccf385ebc8ap+1023, 0x1.1ccf385ebc8ap+1023, 0x7fe92c80954c51f5},
    {Fn::kHypot, 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, 0x7ff0000000000000},
    {Fn::kHypot, 0x1.fffffffffffffp+1023, 0x1p+0, 0x7fefffffffffffff},
    {Fn::kHypot, 0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x0000000000000001},
    {Fn::kHypot, 0x0.012688b70e62bp-1022, 0x0.03739a252b281p-1022, 0x00003a365ff2ea11},
    {Fn::kHypot, 0x1.4e718d7d7625ap+664, 0x1.87e92154ef7acp-665, 0x6974e718d7d7625a},
    {Fn::kHypot, 0x1p+0, 0x1.79ca10c924223p-67, 0x3ff0000000000000},
    {Fn::kHypot, kInf, kNaN, 0x7ff0000000000000},
    {Fn::kHypot, kNaN, -kInf, 0x7ff0000000000000},
    // fmod: the signs, exact zeros, exponents far apart
    {Fn::kFmod, 0x1.6p+2, 0x1p+1, 0x3ff8000000000000},
    {Fn::kFmod, -0x1.6p+2, 0x1p+1, 0xbff8000000000000},
    {Fn::kFmod, 0x1.6p+2, -0x1p+1, 0x3ff8000000000000},
    {Fn::kFmod, 0x1.8p+2, 0x1.8p+1, 0x0000000000000000},
    {Fn::kFmod, -0x1.8p+2, 0x1.8p+1, 0x8000000000000000},
    {Fn::kFmod, 0x1.7e43c8800759cp+996, 0x1.8p+1, 0x0000000000000000},
    {Fn::kFmod, 0x1p+0, 0x1.999999999999ap-4, 0x3fb9999999999996},
    {Fn::kFmod, 0x1p-1, kInf, 0x3fe0000000000000},
    {Fn::kFmod, -0.0, 0x1p+0, 0x8000000000000000},
    {Fn::kFmod, 0x1.fffffffffffffp+1023, 0x0.0000000000001p-1022, 0x0000000000000000},
    {Fn::kFmod, 0x1.fffffffffffffp+1000, 0x1.0000000000001p-1000, 0x016ffffffa000002},
};

// These are not the double rows rounded: the argument is a float and has its own result. The float
// nearest π lies about 8.74e-8 above it, so the sine here is negative, 0xb3bbbd2e, where the
// double row is positive. Exp2 reaches zero at -150, as half of the smallest subnormal 2^-149 is a
// tie that goes to the even side. The 0.0 entries are double constants, which a brace list accepts
// for a float because they are within its range.
inline constexpr Case<float, uint32_t> kFloats[] = {
    // sin and cos: zeros, tiny, π as a float, large, the largest float
    {Fn::kSin, 0.0, 0.0, 0x00000000},
    {Fn::kCos, 0.0, 0.0, 0x3f800000},
    {Fn::kSin, -0.0, 0.0, 0x80000000},
    {Fn::kCos, -0.0, 0.0, 0x3f800000},
    {Fn::kSin, 0x1.79ca1p-67f, 0.0, 0x1e3ce508},
    {Fn::kCos, 0x1.79ca1p-67f, 0.0, 0x3f800000},
    {Fn::kSin, 0x1p-149f, 0.0, 0x00000001},
    {Fn::kCos, 0x1p-149f, 0.0, 0x3f800000},
    {Fn::kSin, 0x1p+0f, 0.0, 0x3f576aa4},
    {Fn::kCos, 0x1p+0f, 0.0, 0x3f0a5140},
    {Fn::kSin, 0x1.921fb6p+1f, 0.0, 0xb3bbbd2e},
    {Fn::kCos, 0x1.921fb6p+1f, 0.0, 0xbf800000},
    {Fn::kSin, -0x1.921fb6p+1f, 0.0, 0x33bbbd2e},
    {Fn::kCos, -0x1.921fb6p+1f, 0.0, 0xbf800000},
    {Fn::kSin, 0x1.921fb6p+0f, 0.0, 0x3f800000},
    {Fn::kCos, 0x1.921fb6p+0f, 0.0, 0xb33bbd2e},
    {Fn::kSin, 0x1.9p+6f, 0.0, 0xbf01a12e},
    {Fn::kCos, 0x1.9p+6f, 0.0, 0x3f5cc0ee},
    {Fn::kSin, 0x1.388p+13f, 0.0, 0xbe9c797d},
    {Fn::kCos, 0x1.388p+13f, 0.0, 0xbf73c074},
    {Fn::kSin, 0x1.55ccp+19f, 0.0, 0x3e7da25e},
    {Fn::kCos, 0x1.55ccp+19f, 0.0, 0xbf7805dc},
    {Fn::kSin, 0x1.5af1d8p+66f, 0.0, 0x3f281569},
    {Fn::kCos, 0x1.5af1d8p+66f, 0.0, 0x3f411723},
    {Fn::kSin, 0x1.93e594p+99f, 0.0, 0xbf4a89b0},
    {Fn::kCos, 0x1.93e594p+99f, 0.0, 0xbf1c9222},
    {Fn::kSin, 0x1.fffffep+127f, 0.0, 0xbf0599b3},
    {Fn::kCos, 0x1.fffffep+127f, 0.0, 0x3f5a5f96},
    // atan2 (y, x): the quadrants, zeros, infinities, far apart
    {Fn::kAtan2, 0x1p+0f, 0x1p+0f, 0x3f490fdb},
    {Fn::kAtan2, 0x1p+0f, -0x1p+0f, 0x4016cbe4},
    {Fn::kAtan2, -0x1p+0f, -0x1p+0f, 0xc016cbe4},
    {Fn::kAtan2, -0x1p+0f, 0x1p+0f, 0xbf490fdb},
    {Fn::kAtan2, 0.0, -0x1p+0f, 0x40490fdb},
    {Fn::kAtan2, -0.0, -0.0, 0xc0490fdb},
    {Fn::kAtan2, 0x1p+0f, 0.0, 0x3fc90fdb},
    {Fn::kAtan2, 0x1.8p+1f, 0x1p+2f, 0x3f24bc7d},
    {Fn::kAtan2, 0x1.4484cp-100f, 0x1.93e594p+99f, 0x00000000},
    {Fn::kAtan2, kInfF, -kInfF, 0x4016cbe4},
    // acos: the ends, near 1
    {Fn::kAcos, -0x1p+0f, 0.0, 0x40490fdb},
    {Fn::kAcos, -0x1p-1f, 0.0, 0x40060a92},
    {Fn::kAcos, 0.0, 0.0, 0x3fc90fdb},
    {Fn::kAcos, 0x1p-1f, 0.0, 0x3f860a92},
    {Fn::kAcos, 0x1.fff2e4p-1f, 0.0, 0x3c67b9d5},
    {Fn::kAcos, 0x1p+0f, 0.0, 0x00000000},
    // exp2: the top, overflow, subnormal results and zero
    {Fn::kExp2, 0.0, 0.0, 0x3f800000},
    {Fn::kExp2, 0x1p+0f, 0.0, 0x40000000},
    {Fn::kExp2, 0x1p-1f, 0.0, 0x3fb504f3},
    {Fn::kExp2, -0x1p-1f, 0.0, 0x3f3504f3},
    {Fn::kExp2, 0x1.a66666p+1f, 0.0, 0x411d9624},
    {Fn::kExp2, 0x1.fcp+6f, 0.0, 0x7f000000},
    {Fn::kExp2, 0x1.ffffe6p+6f, 0.0, 0x7f7ffb7f},
    {Fn::kExp2, 0x1p+7f, 0.0, 0x7f800000},
    {Fn::kExp2, -0x1.f8p+6f, 0.0, 0x00800000},
    {Fn::kExp2, -0x1.2ap+7f, 0.0, 0x00000001},
    {Fn::kExp2, -0x1.2bp+7f, 0.0, 0x00000001},
    {Fn::kExp2, -0x1.2cp+7f, 0.0, 0x00000000},
    // log2: powers of two, near 1, the largest, the smallest subnormal, 0
    {Fn::kLog2, 0x1p+0f, 0.0, 0x00000000},
    {Fn::kLog2, 0x1p+1f, 0.0, 0x3f800000},
    {Fn::kLog2, 0x1p-1f, 0.0, 0xbf800000},
    {Fn::kLog2, 0x1.8p+1f, 0.0, 0x3fcae00d},
    {Fn::kLog2, 0x1.000002p+0f, 0.0, 0x3438aa3a},
    {Fn::kLog2, 0x1.333334p-2f, 0.0, 0xbfde54e3},
    {Fn::kLog2, 0x1.fffffep+127f, 0.0, 0x43000000},
    {Fn::kLog2, 0x1p-149f, 0.0, 0xc3150000},
    {Fn::kLog2, 0.0, 0.0, 0xff800000},
    // hypot: an exact triple, overflow at the end, subnormals
    {Fn::kHypot, 0x1.8p+1f, 0x1p+2f, 0x40a00000},
    {Fn::kHypot, 0x1.fffffep+127f, 0x1.fffffep+127f, 0x7f800000},
    {Fn::kHypot, 0x1.fffffep+127f, 0x1p+0f, 0x7f7fffff},
    {Fn::kHypot, 0x1p-149f, 0x1p-149f, 0x00000001},
    {Fn::kHypot, 0x1.4484cp-100f, 0x1.e6c72p-99f, 0x0e8046f8},
    // fmod
    {Fn::kFmod, 0x1.6p+2f, 0x1p+1f, 0x3fc00000},
    {Fn::kFmod, -0x1.8p+2f, 0x1.8p+1f, 0x80000000},
    {Fn::kFmod, 0x1.93e594p+99f, 0x1.8p+1f, 0x00000000},
    {Fn::kFmod, 0x1p+0f, 0x1.99999ap-4f, 0x3dcccccb},
};

}  // namespace portable_math_cases
