#pragma once
// The game's one sound service: background music that cross-fades between tracks, and
// named effects drawn at random from authored groups. Effects started again and again in
// one burst (a cascade crushing twenty chips) play once per short window of real time.
// Both mute switches survive restarts in the key-value store.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/world.h"

class AudioAssistant : public engine::Component {
 public:
  struct MusicTrack {
    std::string name;
    engine::SoundRef track;
  };
  struct Sound {
    std::string name;
    std::vector<engine::SoundRef> clips;  // one is picked at random per play
  };

  static inline engine::PerWorld<AudioAssistant*> main{nullptr};

  engine::Ref<engine::AudioSource> music;  // first source on the object
  engine::Ref<engine::AudioSource> sfx;    // second source on the object
  float musicVolume = 1;
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;

  static inline engine::PerWorld<std::vector<std::string>> mixBuffer;  // effects started in the current window
  // Told of every effect group Shot lets through, clips or none: headless runs list them.
  static inline engine::PerWorld<std::function<void(std::string_view)>> onShot;
  static inline engine::PerWorld<float> mixBufferClearDelay{0.05f};   // seconds of unscaled time

  bool muteSound = false;
  bool muteMusic = false;
  std::string currentTrack;

  static constexpr float kFadeTime = 0.3f;  // seconds of unscaled time each way
  static constexpr const char* kMuteSoundKey = "MuteSound";
  static constexpr const char* kMuteMusicKey = "MuteMusic";

  // Plays the effect group of that name once; unknown names and muted effects are silent.
  static void Shot(std::string_view clip);
  const Sound* GetSoundByName(std::string_view name) const;

  // Fades to the last track of that name; an unknown or empty name fades the music out.
  void PlayMusic(const std::string& trackName);
  engine::Routine CrossFade(engine::SoundRef to);
  // setType 0 toggles the effects, anything else the music.
  void MuteButton(int setType);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine MixBufferClear();
};
