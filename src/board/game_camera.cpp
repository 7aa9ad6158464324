#include "board/game_camera.h"

#include <cmath>

#include "engine/object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "services/ui_assistant.h"

using engine::Vec2;
using engine::Vec3;

void GameCamera::Awake() {
  main() = this;
  cam = Get<engine::Camera>();
  if (cam) uprightSize_ = cam->orthographicSize;
  UIAssistant::onScreenResize().Add(*this, [this] { OnScreenResize(); });
  OnScreenResize();
}

void GameCamera::OnDestroy() {
  if (main() == this) main() = nullptr;
}

void GameCamera::OnScreenResize() {
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  // Wide, the header's column at the left is wider than the boosters' at the right: the board
  // stands in the middle of what is left between them.
  playingPosition = landscape ? Vec3{-0.075f, 0, -10} : Vec3{0, -0.034f, -10};
  if (engine::Camera* c = cam.get(); c && uprightSize_ > 0) c->orthographicSize = landscape ? landscapeSize : uprightSize_;
  if (!playing) return;
  const Vec3 place = PlayingPlace();
  transform().SetPosition({place.x, place.y});
}

Vec3 GameCamera::PlayingPlace() const {
  // At 1920 x 1080 the sideways place is -0.375 * 5.7 * 1.78, about -3.8.
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  return {playingPosition.x * viewScale * aspect, playingPosition.y * viewScale, playingPosition.z};
}

void GameCamera::ShowField() { StartRoutine(ShowFieldRoutine()); }

engine::Routine GameCamera::ShowFieldRoutine() {
  if (playing) co_return;
  playing = true;
  const Vec2 start{0, 10};
  float t = 0;
  while (t < 1) {
    // Fastest half way, in real time so a paused game still brings the board in.
    t += ((0.5f - std::fabs(0.5f - t)) + 0.05f) * 6 * engine::Time::unscaledDeltaTime();
    // Computed again each frame, so a resize during the slide changes where it ends.
    const Vec3 place = PlayingPlace();
    const Vec2 target{place.x, place.y};
    transform().SetPosition(t < 1 ? Vec2::Lerp(start, target, t) : target);
    co_await engine::NextFrame{};
  }
}

void GameCamera::HideField() { StartRoutine(HideFieldRoutine()); }

engine::Routine GameCamera::HideFieldRoutine() { co_return; }
