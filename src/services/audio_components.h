#pragma once
// Small authored helpers around AudioAssistant: effects from animation events, the click
// sound of buttons, the mute buttons and their icons.
#include <string>

#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/ui_graphic.h"

// Lets an animation clip play an effect: an event "SoundShot" with the effect's name.
class AudioEvent : public engine::Component {
 public:
  void SoundShot(const std::string& clip);
  const engine::MessageTable* Messages() const override;
};

// Every press of the button on the same object plays "UIButton".
class ButtonSound : public engine::Component {
 public:
  void Start() override;
};

// Shows whether one of the two mute switches is on, in a picture and, when it has words for
// it, in a label ("Music: on").
class MuteIcon : public engine::Component {
 public:
  enum class AudioType { Sound = 0, Music = 1 };

  engine::Ref<engine::Image> image;  // null: the image on this object
  engine::SpriteRef on;
  engine::SpriteRef off;
  AudioType audioType = AudioType::Sound;
  engine::Ref<engine::Text> label;  // null: the first text under this object
  std::string onText;               // both empty: the label is left alone
  std::string offText;

  void UpdateIcon();
  // Every active icon, after a switch changed.
  static void UpdateAll();
  void OnEnable() override { UpdateIcon(); }
};

// Binds the button on the same object to AudioAssistant::MuteButton(setType) and refreshes
// the mute icons afterwards, so pages can author their mute buttons.
class MuteToggleButton : public engine::Component {
 public:
  int setType = 0;  // 0 effects, otherwise music
  void Start() override;
};
