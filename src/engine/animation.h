#pragma once
// The player of named clips on one object. In the runtime's animation step (after
// LateUpdate) the playing clip advances, its pose is applied and the events it passed are
// sent to the object as messages, each exactly once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/component.h"
#include "engine/messages.h"
#include "engine/resources.h"

namespace engine {

// One clip as this player runs it.
class AnimationState {
 public:
  // Seconds since Play; a loop keeps counting, its place in the cycle is time mod length.
  float time = 0;
  WrapMode wrap = WrapMode::Once;  // the clip's, unless changed here

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }
  bool playing() const { return playing_; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  ClipBinding binding_;  // found again on every Play, so children renamed meanwhile count
  bool playing_ = false;
  bool fresh_ = false;  // not stepped since Play: events at the start time fire too
  uint32_t run_ = 0;    // bumped by Play and Stop, so an interrupted step stops firing
};

class Animation : public Component {
 public:
  ClipRef clip;                // the default clip, also playable by name
  std::vector<ClipRef> clips;  // further clips
  bool playAutomatically = true;   // plays the default clip on start and on every re-enable
  float speed = 1;
  bool unscaledTime = false;       // runs on while the time scale is 0 (menus, pauses)
  // Every event as it fires, after the message to the object.
  Notification<const std::string&> onEvent;

  void AddClip(const std::string& name);
  void AddClip(std::shared_ptr<const AnimationClip> madeInCode);  // under its own name

  // From time 0, stopping every other clip; false (and a log line) for an unknown clip.
  bool Play();
  bool Play(const std::string& name);
  // Rewinds to 0 and leaves the pose as it is.
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const { return IsPlaying(); }

  // Null for a clip this player does not have (or one that failed to load).
  AnimationState* State(const std::string& name);
  // Applies the pose of the playing clip at its time now; fires no events.
  void Sample();
  // Applies the pose of a clip at time t whether it plays or not; fires no events.
  bool SampleAt(const std::string& name, float t);

  // The animation phase: one step for every active, enabled player.
  static void StepAll();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  AnimationState* Find(const std::string& name) const;
  void Step(float dt);
  void Advance(AnimationState& state, float dt);
  static float CycleTime(const AnimationState& state, float t);

  std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for State()
  bool started_ = false;
};

// Installs the animation phase and registers the component type; safe to call again.
void RegisterAnimation();

}  // namespace engine
