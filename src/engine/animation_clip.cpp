/*
 * Turns clip JSON into shared AnimationClip objects and applies them as poses. Load finds a clip
 * by name and caches the outcome, LoadFile reads the text, and Parse runs the Read functions,
 * whose complaints travel as a thrown ClipError until Parse makes them one error line. ApplyPose
 * finds the target object of each track, picks the keys around the given time and writes the
 * blended value to the transform, a component or the active flag. The binding handed to it
 * remembers those targets between frames, so it has to stay with one root and one clip.
 */
#include "engine/animation_clip.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/animation_targets.h"
#include "engine/component.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace engine {
namespace {

// Carries the JSON path of the problem, such as $.tracks[0].keys[2], from deep inside the readers
// up to Parse, which catches it.
struct ClipError {
  std::string path;
  std::string what;
};

[[noreturn]] void Fail(const std::string& path, std::string what) { throw ClipError{path, std::move(what)}; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Turns a misspelt field into an error instead of silently ignoring it. Callers make sure j is an
// object first, since the loop reads member keys.
void OnlyFields(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = std::ranges::any_of(allowed, [&](const char* a) { return it.key() == a; });
    if (!known) Fail(path + "." + it.key(), "unknown field");
  }
}

float Number(const Json& j, const std::string& path) {
  if (!j.is_number()) Fail(path, "expected a number");
  double v = j.get<double>();
  if (!std::isfinite(v)) Fail(path, "expected a finite number");
  return static_cast<float>(v);
}

float Time(const Json& j, const std::string& path) {
  float t = Number(j, path);
  if (t < 0) Fail(path, "must not be negative");
  return t;
}

std::string Text(const Json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, "expected a string");
  return j.get<std::string>();
}

// The property names a track may use. A new property needs an entry here and a case in both
// ReadValue and ApplyTrack.
const std::pair<const char*, ClipProperty> kProperties[] = {
    {"position", ClipProperty::Position}, {"scale", ClipProperty::Scale},   {"rotation", ClipProperty::Rotation},
    {"color", ClipProperty::Color},       {"alpha", ClipProperty::Alpha},   {"sprite", ClipProperty::Sprite},
    {"active", ClipProperty::Active},
};

void ReadVector(const Json& j, const std::string& path, ClipKey& key, size_t minSize, size_t maxSize, const char* shape) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize) Fail(path, std::string("expected ") + shape);
  // Writes only the components present and leaves the others as the caller set them.
  for (size_t i = 0; i < j.size(); ++i) key.value[i] = Number(j[i], path + "[" + std::to_string(i) + "]");
}

void ReadValue(const Json& j, const std::string& path, ClipProperty property, ClipKey& key) {
  switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
      ReadVector(j, path, key, 2, 2, "[x, y]");
      break;
    case ClipProperty::Rotation:
    case ClipProperty::Alpha:
      key.value[0] = Number(j, path);
      break;
    case ClipProperty::Color:
      // Set before reading, so [1, 0, 0] comes out opaque while a fourth number replaces the 1.
      key.value[3] = 1;
      ReadVector(j, path, key, 3, 4, "[r, g, b] or [r, g, b, a]");
      break;
    case ClipProperty::Sprite:
      key.sprite = Text(j, path);
      // Names cannot be blended; step makes BlendAt stay on the earlier key.
      key.step = true;
      break;
    case ClipProperty::Active:
      if (!j.is_boolean()) Fail(path, "expected true or false");
      key.value[0] = j.get<bool>() ? 1.0f : 0.0f;
      key.step = true;
      break;
  }
}

// Reads both spellings of a key: [0.5, 90] and {"time": 0.5, "value": 90, "step": true}. Only the
// long one can ask for a step.
ClipKey ReadKey(const Json& j, const std::string& path, ClipProperty property) {
  ClipKey key;
  if (j.is_array()) {
    if (j.size() != 2) Fail(path, "expected [time, value]");
    key.time = Time(j[0], path + "[0]");
    ReadValue(j[1], path + "[1]", property, key);
  } else if (j.is_object()) {
    OnlyFields(j, path, {"time", "value", "step"});
    if (!j.contains("time")) Fail(path + ".time", "missing");
    if (!j.contains("value")) Fail(path + ".value", "missing");
    key.time = Time(j["time"], path + ".time");
    ReadValue(j["value"], path + ".value", property, key);
    if (j.contains("step")) {
      if (!j["step"].is_boolean()) Fail(path + ".step", "expected true or false");
      // The or keeps sprite and active keys stepping even when the JSON says "step": false.
      key.step = key.step || j["step"].get<bool>();
    }
  } else {
    Fail(path, "expected [time, value] or {\"time\", \"value\", \"step\"}");
  }
  return key;
}

ClipTrack ReadTrack(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an object");
  OnlyFields(j, path, {"path", "property", "keys"});
  ClipTrack track;
  if (j.contains("path")) track.path = Text(j["path"], path + ".path");
  if (!j.contains("property")) Fail(path + ".property", "missing");
  std::string property = Text(j["property"], path + ".property");
  auto found = std::ranges::find_if(kProperties, [&](const auto& p) { return property == p.first; });
  if (found == std::end(kProperties)) Fail(path + ".property", "unknown property " + Quoted(property));
  track.property = found->second;
  const std::string keysPath = path + ".keys";
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) Fail(keysPath, "expected a non-empty array of keys");
  const Json& keys = j["keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string keyPath = keysPath + "[" + std::to_string(i) + "]";
    ClipKey key = ReadKey(keys[i], keyPath, track.property);
    // BlendAt's binary search relies on this order. Equal times are allowed and make a jump: with
    // values 0 and 5 both at time 1, the pose at 1 is already 5.
    if (!track.keys.empty() && key.time < track.keys.back().time) Fail(keyPath, "key times must not decrease");
    track.keys.push_back(std::move(key));
  }
  return track;
}

ClipEvent ReadEvent(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an object");
  OnlyFields(j, path, {"time", "name", "arg"});
  ClipEvent event;
  if (!j.contains("time")) Fail(path + ".time", "missing");
  event.time = Time(j["time"], path + ".time");
  if (!j.contains("name")) Fail(path + ".name", "missing");
  event.name = Text(j["name"], path + ".name");
  if (event.name.empty()) Fail(path + ".name", "must not be empty");
  if (j.contains("arg")) {
    event.arg = Text(j["arg"], path + ".arg");
    // Kept apart from the text, so an empty argument is still sent as an argument.
    event.hasArg = true;
  }
  return event;
}

// "clips/pop.big.json" gives "pop.big", as only the last dot counts. ".json" gives an empty name,
// which Read rejects.
std::string StemOf(std::string_view fileName) {
  size_t slash = fileName.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  size_t dot = base.rfind('.');
  return std::string(dot == std::string_view::npos ? base : base.substr(0, dot));
}

AnimationClip Read(const Json& j, const std::string& fileName) {
  if (!j.is_object()) Fail("$", "expected an object");
  OnlyFields(j, "$", {"name", "length", "wrap", "tracks", "events"});
  AnimationClip clip;
  clip.name = j.contains("name") ? Text(j["name"], "$.name") : StemOf(fileName);
  if (clip.name.empty()) Fail("$.name", "must not be empty");
  if (j.contains("wrap")) {
    std::string wrap = Text(j["wrap"], "$.wrap");
    if (wrap == "once") clip.wrap = WrapMode::Once;
    else if (wrap == "loop") clip.wrap = WrapMode::Loop;
    else if (wrap == "hold") clip.wrap = WrapMode::Hold;
    else Fail("$.wrap", "unknown wrap mode " + Quoted(wrap) + " (once, loop, hold)");
  }
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) Fail("$.tracks", "expected an array");
    for (size_t i = 0; i < j["tracks"].size(); ++i)
      clip.tracks.push_back(ReadTrack(j["tracks"][i], "$.tracks[" + std::to_string(i) + "]"));
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) Fail("$.events", "expected an array");
    for (size_t i = 0; i < j["events"].size(); ++i)
      clip.events.push_back(ReadEvent(j["events"][i], "$.events[" + std::to_string(i) + "]"));
  }
  // Without a length field the clip ends at its last key or event: keys up to 0.5 and an event at
  // 0.8 give 0.8, and a clip with neither gets 0.
  float last = 0;
  for (const ClipTrack& t : clip.tracks) last = std::max(last, t.keys.back().time);
  for (const ClipEvent& e : clip.events) last = std::max(last, e.time);
  if (j.contains("length")) {
    clip.length = Time(j["length"], "$.length");
    // Only events are held to the given length; keys may lie beyond it and still shape the blend
    // up to the end. This runs before the sort, so the index in the error matches the author's
    // order.
    for (size_t i = 0; i < clip.events.size(); ++i)
      if (clip.events[i].time > clip.length)
        Fail("$.events[" + std::to_string(i) + "].time", "is after the clip's length");
  } else {
    clip.length = last;
  }
  // Stable, so events sharing a time fire in the order they were written.
  std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
  return clip;
}

// Keyed by content root and name, so pointing the resources elsewhere loads afresh.
// A null entry is a clip that failed, so its error is logged once.
std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
  static PerWorld<std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>> cache;
  return cache();
}

// "clips/pop.json" rather than the whole path: what an author looks for.
std::string ShortName(const std::string& path) {
  // The character after the root must be a separator: with root "res", "res/clips/a.json" is
  // shortened but "res2/a.json" is left whole.
  const std::string& root = Resources::root();
  if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && (path[root.size()] == '/' || path[root.size()] == '\\'))
    return path.substr(root.size() + 1);
  return path;
}

using Target = ClipBinding::Target;

// Where t falls among a track's keys: from, to and how far between (0 holds from). Read in
// place, so posing a frame copies no key.
struct Blend {
  const ClipKey* from;
  const ClipKey* to;
  float f;
};

// Needs at least one key; the callers check. With keys at 0, 1 and 3, time 2 finds 3 as the next
// key and gives keys 1 and 3 with f = 0.5.
Blend BlendAt(const ClipTrack& track, float t) {
  const auto& keys = track.keys;
  auto next = std::ranges::upper_bound(keys, t, {}, &ClipKey::time);
  if (next == keys.begin()) return {&keys.front(), &keys.front(), 0};
  if (next == keys.end()) return {&keys.back(), &keys.back(), 0};
  const ClipKey& a = *(next - 1);
  const ClipKey& b = *next;
  if (a.step || b.time <= a.time) return {&a, &a, 0};
  return {&a, &b, (t - a.time) / (b.time - a.time)};
}

float ValueAt(const Blend& b, size_t i) { return b.f == 0 ? b.from->value[i] : Lerp(b.from->value[i], b.to->value[i], b.f); }

// The first live component of the object that is an I; remembered in bound until it goes.
bool Holds(const Target& bound) {
  const Component* c = bound.component.get();
  return c && !c->destroying();
}

template <class I> I* Driven(Object& target, Target& bound, I* Target::*slot) {
  // The slot is a raw pointer into bound.component, so it may be used only while Holds finds that
  // component alive.
  if (Holds(bound) && bound.*slot) return bound.*slot;
  // One component stands behind the three slots, so they are cleared together; a leftover slot
  // would be paired with the wrong component. When nothing fits, nothing is remembered and the
  // next pose searches again.
  bound.component = nullptr;
  bound.tint = nullptr;
  bound.fade = nullptr;
  bound.swap = nullptr;
  for (const auto& c : target.components())
    if (I* i = c->template As<I>(); i && !c->destroying()) {
      bound.component = c.get();
      bound.*slot = i;
      return i;
    }
  return nullptr;
}

void ApplyTrack(Object& target, ClipProperty property, const Blend& v, Target& bound) {
  Transform& tr = target.transform;
  auto value = [&v](size_t i) { return ValueAt(v, i); };
  switch (property) {
    case ClipProperty::Position:
      tr.localPosition = {value(0), value(1)};
      break;
    case ClipProperty::Scale:
      tr.localScale = {value(0), value(1)};
      break;
    case ClipProperty::Rotation:
      tr.localRotation = value(0);
      break;
    case ClipProperty::Color:
      if (auto* t = Driven(target, bound, &Target::tint)) t->SetColor({value(0), value(1), value(2), value(3)});
      break;
    case ClipProperty::Alpha: {
      // A fader wins over a tint; a tint already found means the object had no fader.
      Fadable* f = Holds(bound) && bound.tint ? nullptr : Driven(target, bound, &Target::fade);
      // While a bound tint lives, a fader added later goes unused until the binding is reset.
      if (f) {
        f->SetAlpha(value(0));
      } else if (auto* t = Driven(target, bound, &Target::tint)) {
        // Reads the current colour so that only alpha changes. A colour track later in the clip
        // writes its own alpha over this one when both drive the same component.
        Color c = t->GetColor();
        c.a = value(0);
        t->SetColor(c);
      }
      break;
    }
    case ClipProperty::Sprite:
      if (auto* s = Driven(target, bound, &Target::swap)) s->SetSpriteName(v.from->sprite);
      break;
    case ClipProperty::Active:
      // Parsed keys hold 0 or 1. A track built in code without step blends between them and
      // switches halfway.
      target.SetActive(value(0) >= 0.5f);
      break;
  }
}

// The remembered target while it is still below root; otherwise found again by path.
Object* TargetOf(Object& root, const ClipTrack& track, Target& bound) {
  if (track.path.empty()) return &root;
  // A child moved out from under root is looked up again, but one that was merely renamed is kept
  // until Reset.
  if (Object* o = bound.object.get(); o && o != &root && o->transform.IsChildOf(root)) return o;
  Object* found = root.transform.Find(track.path);
  // The remembered component and its slots belong to the previous object, so they go before the
  // new one is stored.
  if (found != bound.object.get()) bound = {};
  bound.object = found;
  return found;
}

}  // namespace

ClipKey ClipTrack::Sample(float t) const {
  if (keys.empty()) return {};
  const Blend b = BlendAt(*this, t);
  // The key comes back as it is, with its own time: sampling at 5 after a last key at 3 gives time
  // 3, while a blended result carries t.
  if (b.f == 0) return *b.from;
  // Sprite and step come from the earlier key; only the numbers are blended.
  ClipKey out = *b.from;
  out.time = t;
  for (size_t i = 0; i < out.value.size(); ++i) out.value[i] = Lerp(b.from->value[i], b.to->value[i], b.f);
  return out;
}

ClipResult AnimationClip::Parse(const std::string& jsonText, const std::string& fileName) {
  TRY(const Json& j, ParseJson(jsonText, fileName));
  try {
    return std::make_shared<const AnimationClip>(Read(j, fileName));
  } catch (const ClipError& e) {
    // Gives a line such as "pop.json: $.events[0].time: is after the clip's length".
    return Error{fileName + ": " + e.path + ": " + e.what};
  }
}

ClipResult AnimationClip::LoadFile(const std::string& path, const std::string& fileName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{fileName + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), fileName);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  auto& cache = Cache();
  // The line break keeps root and name apart, so "a" with "bc" and "ab" with "c" do not share an
  // entry.
  std::string key = Resources::root() + '\n' + name;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AnimationClip> clip;
  std::string path = Resources::ClipPath(name);
  if (path.empty()) {
    Log::Warning("clips/" + name + ".json: no such clip");
  } else if (ClipResult loaded = LoadFile(path, ShortName(path))) {
    clip = *loaded;
  } else {
    Log::Warning(loaded.error());
  }
  // Failures are stored too, so a file mended on disk is not tried again until ClearCache.
  cache[key] = clip;
  return clip;
}

// Players hold their clips themselves, so those already set up go on with the old data; only later
// loads read the files again.
void AnimationClip::ClearCache() { Cache().clear(); }

void AnimationClip::ApplyPose(Object& root, float t) const {
  ClipBinding once;
  ApplyPose(root, t, once);
}

void AnimationClip::ApplyPose(Object& root, float t, ClipBinding& binding) const {
  // Fills a new or reset binding. Another clip with the same number of tracks is not noticed here,
  // so whoever swaps the clip has to reset the binding.
  if (binding.targets_.size() != tracks.size()) binding.targets_.assign(tracks.size(), {});
  // Tracks apply in clip order, so of two that write the same property of one object the later
  // wins.
  for (size_t i = 0; i < tracks.size(); ++i) {
    const ClipTrack& track = tracks[i];
    Target& bound = binding.targets_[i];
    // The parser refuses empty tracks, but clips built in code may have them, and BlendAt reads
    // the first key.
    if (track.keys.empty()) continue;
    if (Object* target = TargetOf(root, track, bound)) ApplyTrack(*target, track.property, BlendAt(track, t), bound);
  }
}

}  // namespace engine
