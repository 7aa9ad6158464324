#pragma once
// Turns the player's drags (a finger on phones, the left mouse button elsewhere) into swap
// requests: the press picks the cell under the pointer, and once the pointer has moved
// further than a twentieth of the screen height the request goes out towards the straight
// side the drag points at, while the finger is still down.
#include <functional>
#include <string>

#include "board/side.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/world.h"

class Chip;
class Cell;

class ControlAssistant : public engine::Component {
 public:
  // What the last cast through the camera found; handles, so a removed object reads null.
  struct Hit {
    engine::Ref<engine::Object> object;
    std::string tag;
    engine::Vec2 point;
    explicit operator bool() const { return static_cast<bool>(object); }
  };

  static inline engine::PerWorld<ControlAssistant*> main{nullptr};
  // The handler of a finished gesture. The swap booster puts its own here while it is active.
  static inline engine::PerWorld<std::function<void(Chip*, Side)>> swap{[](Chip*, Side) {}};
  // The game's own handler, which swap is set to whenever no booster holds it; the session
  // sets it when it registers.
  static inline void (*playerSwap)(Chip*, Side) = nullptr;  // set once, at registration, for every world
  static void RestorePlayerSwap() { swap() = playerSwap ? playerSwap : [](Chip*, Side) {}; }

  // Share of the screen height a drag must pass before it counts.
  static constexpr float dragThreshold = 0.05f;

  Hit hit;
  engine::Ref<engine::Camera> controlCamera;  // null: the main camera
  engine::Ref<Cell> pressedCell;
  engine::Vec2 pressPoint;  // screen pixels
  bool isMobilePlatform = false;

  // The cell under the current touch (none without one) or under the mouse pointer.
  Cell* GetCellFromTouch();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step(bool began, bool held, engine::Vec2 point, bool overUI);
  // Casts into the board at a screen point and keeps the result in hit.
  bool Cast(engine::Vec2 screen);
  Cell* HitCell() const;
};
