#pragma once
// The camera that looks at the board: its playing place and its size follow the screen's
// shape (a wide window shows the board as tall as its height allows, between the header's
// column and the boosters'), and on the first level it glides down onto the board, slow at
// both ends.
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class GameCamera : public engine::Component {
 public:
  static inline engine::PerWorld<GameCamera*> main{nullptr};

  // World units the placement is scaled by: the board's view at the scene's camera size.
  static constexpr float viewScale = 5.7f;

  engine::Vec3 playingPosition;  // for the current orientation, before scaling
  // Half the view's height in a wide window; upright, the camera's authored size.
  float landscapeSize = 3.9f;
  engine::Ref<engine::Camera> cam;
  bool playing = false;  // brought to the board

  // Recomputes playingPosition; a playing camera moves to its new place at once.
  void OnScreenResize();
  // Where the camera stands while a level is played.
  engine::Vec3 PlayingPlace() const;

  void ShowField();
  engine::Routine ShowFieldRoutine();
  // The camera stays where it is when a level ends: both end at once.
  void HideField();
  engine::Routine HideFieldRoutine();

  void Awake() override;
  void OnDestroy() override;

 private:
  float uprightSize_ = 0;  // the camera's authored size, 0 before it is read
};
