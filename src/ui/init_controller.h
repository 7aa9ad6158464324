#pragma once
// The start screen of the first scene: fades in from dark, plays its jingle, waits for the
// start button, fades back to dark and loads the scene "Game".
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class InitController : public engine::Component {
 public:
  static constexpr const char* kGameScene = "Game";

  engine::Ref<engine::CanvasGroup> darkPanelGroup;  // full-screen dark cover
  engine::Ref<engine::AudioSource> audio;           // played when the fade-in ends
  engine::Ref<engine::Button> startBtn;

  bool isIn = true;         // fading in (false once the fade-out began)
  bool fadeFinish = false;  // the last fade has run to its end

  // Bound to the start button.
  void GoToSelectMapScene();

  void Start() override;

 private:
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  engine::RoutineHandle fade_;
};
