#pragma once
// What a clip can drive beyond the transform. Drawing components implement these, so the
// animation code needs no knowledge of sprites, images or text.
#include <string>

#include "engine/math.h"

namespace engine {

// A component with a colour: "color" tracks set it, "alpha" tracks set its alpha.
class Tintable {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

 protected:
  ~Tintable() = default;
};

// A component with an alpha of its own (a canvas group). "alpha" tracks prefer it to a
// Tintable on the same object.
class Fadable {
 public:
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~Fadable() = default;
};

// A component that shows a named sprite: "sprite" tracks swap it.
class SpriteSwappable {
 public:
  virtual void SetSpriteName(const std::string& sprite) = 0;

 protected:
  ~SpriteSwappable() = default;
};

}  // namespace engine
