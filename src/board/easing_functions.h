#pragma once
// Progress curves for tweens: t runs from 0 to 1 and so, mostly, does the result.
// The in-out curves switch from their first form to the second at t = 0.5.

class EasingFunctions {
 public:
  static float linear(float t) { return t; }
  static float easeInQuad(float t) { return t * t; }
  static float easeOutQuad(float t) { return t * (2 - t); }
  static float easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
  static float easeInCubic(float t) { return t * t * t; }
  static float easeOutCubic(float t) {
    float u = t - 1;
    return u * u * u + 1;
  }
  static float easeInOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
  }
  static float easeInQuart(float t) { return t * t * t * t; }
  static float easeOutQuart(float t) {
    float u = t - 1;
    return 1 - u * u * u * u;
  }
  static float easeInOutQuart(float t) {
    float u = t - 1;
    return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
  }
  static float easeInQuint(float t) { return t * t * t * t * t; }
  static float easeOutQuint(float t) {
    float u = t - 1;
    return 1 + u * u * u * u * u;
  }
  static float easeInOutQuint(float t) {
    float u = t - 1;
    return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
  }
};
