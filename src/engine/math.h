/*
 * Plain float arithmetic on values, with no shared state. Operations are constexpr except those
 * that need a square root or the Cos and Sin of portable_math.h. The Lerp functions do not clamp
 * t, so callers that must stay between the ends pass it through Clamp01 first.
 */
#pragma once
// Small value types shared by the runtime and gameplay: 2D vectors, colours, rectangles.
#include <cmath>

#include "engine/portable_math.h"

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when comparing lengths; compare with the squared limit, 25 for a length
  // of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing. {3, 4} gives {0.6, 0.8}.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // With t = 1.5, going from 0 to 10 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float l = d.Length();
    // Returns the exact target, so a step cannot overshoot. The zero test matters when maxDelta is
    // negative, where the division below would be 0 / 0. From {0, 0} towards {3, 4} by 1 gives
    // {0.6, 0.8}.
    if (l <= maxDelta || l == 0) return target;
    return current + d / l * maxDelta;
  }
  // Multiplies axis by axis: {2, 3} and {4, 5} give {8, 15}.
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  // Edges count as inside, so a point on the border shared by two rectangles is in both.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Positive angles turn counter-clockwise with y up: {1, 0} by 90 gives about {0, 1}.
inline Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;  // nearly every transform is unrotated: skip cos/sin
  float r = degrees * kDeg2Rad, c = Cos(r), s = Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
