#pragma once
// A picture in the world: a named sprite at the object's position, turned and scaled with
// it, tinted by a colour. Animation clips can tint it and swap its sprite.
#include <string>

#include "engine/animation_targets.h"
#include "engine/resources.h"
#include "engine/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer, public Tintable, public SpriteSwappable {
 public:
  SpriteRef sprite;
  Color color;
  bool flipX = false, flipY = false;
  // World units; zero takes the sprite's own size.
  Vec2 size;
  // How it looks only, never where it is: a squash of the picture and a shift of it in world
  // units, leaving the transform (and everything that plays by it) alone.
  Vec2 drawScale{1, 1};
  Vec2 drawOffset;
  // World units; the picture shows only inside it. An empty one clips nothing.
  Rect clip;

  // The size before the object's scale; zero when there is nothing to show.
  Vec2 DrawSize() const;

  void Draw(const WorldView& view, std::vector<DrawItem>& out) const override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetSpriteName(const std::string& name) override { sprite.name = name; }
};

}  // namespace engine
