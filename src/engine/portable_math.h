#pragma once
// The play's transcendental functions, the same to the last bit on every platform.
//
// C libraries round sin, atan2, hypot and their kin each their own way: glibc and the
// WebAssembly build's musl part in the last bit for up to a fifth of all arguments, and one
// bit in a ladybird's heading is enough to send it to another cell. These are made of the
// operations IEEE 754 rounds exactly (+ − × ÷ and square root) in double precision, so a
// float result is nearly always the correctly rounded one and a double one is within about
// an ulp of it; the build keeps the compiler from fusing a multiply and an add (FMA), which
// would round differently where the machine has the instruction.
namespace engine {

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);  // the angle of (x, y) in [-π, π], zeros and infinities as C's
double Acos(double x);             // in [0, π]; NaN outside [-1, 1]
double Exp2(double x);
double Log2(double x);
double Hypot(double x, double y);  // with no overflow or underflow on the way
double Fmod(double x, double y);   // exactly x - n·y, n = x / y rounded towards zero

// Each rounds the double result once, so none of the error of a float calculation.
inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Exp2(float x) { return static_cast<float>(Exp2(static_cast<double>(x))); }
inline float Log2(float x) { return static_cast<float>(Log2(static_cast<double>(x))); }
inline float Hypot(float x, float y) { return static_cast<float>(Hypot(static_cast<double>(x), static_cast<double>(y))); }
inline float Fmod(float x, float y) { return static_cast<float>(Fmod(static_cast<double>(x), static_cast<double>(y))); }

}  // namespace engine
