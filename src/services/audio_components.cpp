/*
 * Connects buttons, animation events and icons to the sound service. A mute button flips a switch
 * in AudioAssistant and then has the active icons reread it; the icons hold no mute state of their
 * own, so they must be refreshed after a change.
 */
#include "services/audio_components.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/ui_selectable.h"
#include "services/audio_assistant.h"

using engine::Button;
using engine::Log;

void AudioEvent::SoundShot(const std::string& clip) { AudioAssistant::Shot(clip); }

const engine::MessageTable* AudioEvent::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<AudioEvent>(engine::On("SoundShot", &AudioEvent::SoundShot));
  return &table;
}

void ButtonSound::Start() {
  Button* button = Get<Button>();
  if (!button) {
    Log::Warning("ButtonSound on " + object().name + ": no button on the object");
    return;
  }
  // The service also answers any button press with "UIButton"; its mix buffer lets only one of the
  // two through within a window.
  button->onClick.Add(*this, [] { AudioAssistant::Shot("UIButton"); });
}

void MuteIcon::UpdateIcon() {
  if (!image) image = Get<engine::Image>();
  if (!label) label = object().GetInChildren<engine::Text>(true);
  bool muted = false;
  // Icons may wake before the service; the store holds the same switches.
  if (const AudioAssistant* audio = AudioAssistant::main())
    muted = audioType == AudioType::Music ? audio->muteMusic : audio->muteSound;
  else
    muted = engine::KeyValueStore::Current().GetInt(
                audioType == AudioType::Music ? AudioAssistant::kMuteMusicKey : AudioAssistant::kMuteSoundKey, 0) == 1;
  // One picture is enough to take part; the state lacking one then assigns the empty reference.
  if (engine::Image* target = image.get(); target && (on || off)) target->sprite = muted ? off : on;
  if (engine::Text* text = label.get(); text && !(onText.empty() && offText.empty()))
    text->text = muted ? offText : onText;
}

void MuteIcon::UpdateAll() {
  for (MuteIcon* icon : engine::Scene::FindAll<MuteIcon>()) icon->UpdateIcon();
}

void MuteToggleButton::Start() {
  Button* button = Get<Button>();
  if (!button) {
    Log::Warning("MuteToggleButton on " + object().name + ": no button on the object");
    return;
  }
  button->onClick.Add(*this, [this] {
    if (!AudioAssistant::main()) return;
    AudioAssistant::main()->MuteButton(setType);
    // Must follow MuteButton, which flips the flags that the icons read.
    MuteIcon::UpdateAll();
  });
}
