#include "ui/field_background.h"

#include "board/game_camera.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "services/ui_assistant.h"

using engine::Vec2;

namespace {

// Sets the box's edges relative to its anchors, keeping the pivot where it was.
void SetOffsets(engine::RectTransform& rect, Vec2 offsetMin, Vec2 offsetMax) {
  rect.sizeDelta = offsetMax - offsetMin;
  rect.anchoredPosition = {offsetMin.x + rect.sizeDelta.x * rect.pivot.x, offsetMin.y + rect.sizeDelta.y * rect.pivot.y};
}

constexpr float kOverscan = 600;

}  // namespace

void FieldBackground::Awake() {
  image = Get<engine::Image>();
  UIAssistant::onScreenResize().Add(*this, [this] { LoadBackground(); });
}

void FieldBackground::OnEnable() { LoadBackground(); }

void FieldBackground::Update() {
  engine::Image* target = image.get();
  if (!target) return;
  const GameCamera* board = GameCamera::main();
  const bool shown = board && board->cam && engine::Camera::main() == board->cam.get();
  if (target->enabled() != shown) target->SetEnabled(shown);
}

void FieldBackground::LoadBackground() {
  if (!background()) return;
  engine::Image* target = image.get();
  if (!target) return;
  const engine::SpriteInfo* picture = engine::Resources::Sprite(background().name);
  if (!picture || picture->pixels.x <= 0 || picture->pixels.y <= 0) {
    engine::Log::Warning("FieldBackground: no picture named '" + background().name + "'");
    return;
  }
  target->sprite = background();
  engine::RectTransform* rect = Get<engine::RectTransform>();
  if (!rect) return;
  float pictureAspect = picture->pixels.x / picture->pixels.y;
  float screenAspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // The image is authored to keep its aspect inside the box, so the box only has to
  // overshoot the screen along the side where the picture would otherwise fall short.
  if (screenAspect < pictureAspect)
    SetOffsets(*rect, {-kOverscan, 0}, {kOverscan, 0});
  else
    SetOffsets(*rect, {0, -kOverscan}, {0, kOverscan});
}
