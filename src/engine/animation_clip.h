#pragma once
// An authored animation: keyframe tracks on an object and its children, plus named events
// on a time line. Clips are immutable once loaded and shared between every player.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/result.h"

namespace engine {

class Component;
class Fadable;
class Object;
class SpriteSwappable;
class Tintable;

enum class WrapMode {
  Once,  // plays to the end, holds the last pose and stops
  Loop,  // starts over at the end
  Hold,  // holds the last pose and keeps playing until stopped
};

enum class ClipProperty { Position, Scale, Rotation, Color, Alpha, Sprite, Active };

struct ClipKey {
  float time = 0;
  std::array<float, 4> value{};  // x, y / degrees / r, g, b, a / alpha / 1 for active
  std::string sprite;
  bool step = false;  // holds its value until the next key instead of blending towards it
};

struct ClipTrack {
  std::string path;  // child path below the animated object, "" for the object itself
  ClipProperty property = ClipProperty::Position;
  std::vector<ClipKey> keys;  // at least one, in time order

  // Blends linearly between neighbouring keys; before the first and after the last key
  // the value stays at that key. Sprite and active tracks always step.
  ClipKey Sample(float t) const;
};

struct ClipEvent {
  float time = 0;
  std::string name;  // sent as a message to the animated object
  std::string arg;
  bool hasArg = false;
};

// Where each track of a clip lands on one animated object, found on the first pose and
// kept: a playing clip then does no name or type lookups per frame. A target that has gone
// or left the object is looked up again; Reset after renaming or adding children.
class ClipBinding {
 public:
  void Reset() { targets_.clear(); }

  struct Target {
    Ref<Object> object;
    Ref<Component> component;  // the one the track's property drives, when it needs one
    Tintable* tint = nullptr;
    Fadable* fade = nullptr;
    SpriteSwappable* swap = nullptr;
  };

 private:
  friend class AnimationClip;
  std::vector<Target> targets_;  // one per track
};

class AnimationClip;
using ClipResult = Result<std::shared_ptr<const AnimationClip>>;

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // in time order

  // The clip, or one line naming the file, the JSON path and the problem. fileName only
  // labels errors and gives the default name.
  static ClipResult Parse(const std::string& jsonText, const std::string& fileName);
  static ClipResult LoadFile(const std::string& path, const std::string& fileName);
  // The clip of that name among the resources, cached; a broken or missing clip logs its
  // error once and gives null.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);
  static void ClearCache();

  // Applies the pose at clip time t (already within [0, length]) to root and its children.
  // Tracks whose target is missing are skipped.
  void ApplyPose(Object& root, float t) const;
  // The same, with the targets kept in binding (one binding per player and clip).
  void ApplyPose(Object& root, float t, ClipBinding& binding) const;
};

}  // namespace engine
