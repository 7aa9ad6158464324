/*
 * Advances playing clips once per frame: StepAll visits the players in the per-world list, Step
 * picks the clips playing at that moment, and Advance moves each one's time, applies the pose and
 * then sends the events it passed. Awake enters a player in the list, and StepAll drops entries
 * whose component is gone. Event handlers run in the middle of this and may stop, restart or
 * remove what is being stepped, so Play and Stop bump a run counter that the step compares before
 * it goes on. Nothing moves until RegisterAnimation has hooked StepAll into the runtime.
 */
#include "engine/animation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

// Float time adds up a hair short of the end; a once clip that close has ended.
constexpr float kEndSlack = 1e-5f;
// Shorter loops are treated as a still pose, so a tiny length cannot flood events.
constexpr float kShortestLoop = 1e-4f;
// Bounds the work of one long step: a loop of 0.0001 s stepped by 1 s passes about 10,000 cycles,
// and events beyond the first 1,000 or so are dropped.
constexpr long kMostCyclesPerStep = 1000;

// Handles, not pointers: a player removed mid-step (or by a scene clear) reads null.
std::vector<Ref<Animation>>& Players() {
  static PerWorld<std::vector<Ref<Animation>>> players;
  return players();
}

}  // namespace

// ---- clips ----

AnimationState* Animation::Find(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::State(const std::string& name) {
  if (AnimationState* s = Find(name)) return s;
  // Clip names may be authored after the component was added, so they resolve on first use.
  auto named = [&](const ClipRef& c) { return c.name == name; };
  // Only names listed in clip or clips are loaded, so a clip that exists among the resources but
  // is not listed here gives null.
  if (name.empty() || (!named(clip) && std::ranges::none_of(clips, named))) return nullptr;
  std::shared_ptr<const AnimationClip> loaded = AnimationClip::Load(name);
  if (!loaded) return nullptr;
  auto state = std::make_unique<AnimationState>();
  state->name_ = name;
  // Copied into the state, so changing wrap here affects this player and not the shared clip.
  state->wrap = loaded->wrap;
  state->clip_ = std::move(loaded);
  states_.push_back(std::move(state));
  return states_.back().get();
}

void Animation::AddClip(const std::string& name) {
  if (std::ranges::none_of(clips, [&](const ClipRef& c) { return c.name == name; })) clips.push_back({name});
  State(name);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> madeInCode) {
  if (!madeInCode) return;
  // A clip already held under this name is swapped in place: the state keeps its address, time and
  // playing flag, so a running one carries on in the new data.
  AnimationState* state = Find(madeInCode->name);
  if (!state) {
    states_.push_back(std::make_unique<AnimationState>());
    state = states_.back().get();
    state->name_ = madeInCode->name;
  }
  state->wrap = madeInCode->wrap;
  state->clip_ = std::move(madeInCode);
  // The targets belong to the old clip's tracks. With an equal number of tracks ApplyPose would
  // keep them and drive the wrong children.
  state->binding_.Reset();
}

// ---- playing ----

bool Animation::Play() {
  if (!clip) {
    Log::Warning("Animation on " + object().name + ": no default clip to play");
    return false;
  }
  return Play(clip.name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* state = State(name);
  if (!state) {
    Log::Warning("Animation on " + object().name + ": no clip \"" + name + "\"");
    return false;
  }
  // The new run number also silences a clip that is in the middle of sending its events. The
  // others keep their time, whereas Stop rewinds it.
  for (auto& other : states_)
    if (other.get() != state && other->playing_) {
      other->playing_ = false;
      ++other->run_;
    }
  state->time = 0;
  state->binding_.Reset();
  state->playing_ = true;
  state->fresh_ = true;
  ++state->run_;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) Stop(s->name_);
}

void Animation::Stop(const std::string& name) {
  AnimationState* state = Find(name);
  if (!state) return;
  state->playing_ = false;
  state->fresh_ = false;
  state->time = 0;
  ++state->run_;
}

bool Animation::IsPlaying() const {
  return std::ranges::any_of(states_, [](const auto& s) { return s->playing_; });
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* state = Find(name);
  return state && state->playing_;
}

// ---- poses ----

float Animation::CycleTime(const AnimationState& state, float t) {
  // The state's wrap decides, not the clip's. A loop of 2 s at time 5 gives 1, and at exactly 4 it
  // gives 0, the first pose; once and hold clips stay at length.
  float length = state.length();
  if (t <= 0) return 0;
  if (state.wrap == WrapMode::Loop) return length >= kShortestLoop ? Fmod(t, length) : 0;
  return std::min(t, length);
}

void Animation::Sample() {
  for (auto& s : states_)
    if (s->playing_) s->clip_->ApplyPose(object(), CycleTime(*s, s->time), s->binding_);
}

bool Animation::SampleAt(const std::string& name, float t) {
  AnimationState* state = State(name);
  if (!state) return false;
  state->clip_->ApplyPose(object(), CycleTime(*state, t), state->binding_);
  return true;
}

// ---- the step ----

void Animation::Advance(AnimationState& state, float dt) {
  std::shared_ptr<const AnimationClip> clipHeld = state.clip_;  // outlives a handler's AddClip
  const AnimationClip& c = *clipHeld;
  const float from = state.time;
  const bool inclusive = state.fresh_;
  state.fresh_ = false;
  float to = from + dt;
  const bool loops = state.wrap == WrapMode::Loop && c.length >= kShortestLoop;
  const bool ends = state.wrap == WrapMode::Once && to + kEndSlack >= c.length;
  if (ends) {
    // Snapping to the end lets an event placed exactly there fire: with length 1, a step reaching
    // 0.999995 counts as 1. The max keeps a time already set past the end from moving back.
    to = std::max(from, c.length);
    state.playing_ = false;  // handlers of its end events already see it stopped
  }
  // Time and pose are in place before the first event goes out, so handlers see the object as it
  // is after the step.
  state.time = to;
  c.ApplyPose(object(), CycleTime(state, to), state.binding_);

  std::vector<const ClipEvent*> due;
  // The window leaves out from and includes to, so an event on the border of two steps fires in
  // the earlier one only.
  auto passed = [&](float at) { return (at > from || (inclusive && at >= from)) && at <= to; };
  if (loops) {
    // With length 1, a step from 0.9 to 2.1 walks cycles 0 to 2, and an event at 0.5 falls at 0.5,
    // 1.5 and 2.5, of which only 1.5 is passed.
    long first = static_cast<long>(std::floor(from / c.length));
    long last = std::min(static_cast<long>(std::floor(to / c.length)), first + kMostCyclesPerStep);
    for (long k = first; k <= last; ++k)
      for (const ClipEvent& e : c.events)
        if (passed(static_cast<float>(k) * c.length + e.time)) due.push_back(&e);
  } else {
    for (const ClipEvent& e : c.events)
      if (passed(e.time)) due.push_back(&e);
  }
  if (due.empty()) return;

  Ref<Animation> self(this);
  // Reaching the end clears playing_ but leaves run_ alone, so the last events of a once clip are
  // still sent.
  const uint32_t run = state.run_;
  for (const ClipEvent* e : due) {
    // A handler may remove or deactivate the object, or stop or restart the clip.
    if (!self || destroying() || !isActiveAndEnabled() || state.run_ != run) return;
    if (e->hasArg)
      object().Send(e->name, e->arg);
    else
      object().Send(e->name);
    // The message may have removed this component, and onEvent is a member of it.
    if (!self) return;
    onEvent.Invoke(e->name);
  }
}

void Animation::Step(float dt) {
  // Clips started by a handler during this step begin on the next one. Nearly always one
  // clip plays, so the list lives on the stack.
  std::array<std::pair<AnimationState*, uint32_t>, 4> few;
  std::vector<std::pair<AnimationState*, uint32_t>> many;
  size_t count = 0;
  for (auto& s : states_)
    if (s->playing_) {
      if (count < few.size())
        few[count] = {s.get(), s->run_};
      else
        many.emplace_back(s.get(), s->run_);
      ++count;
    }
  Ref<Animation> self(this);
  for (size_t i = 0; i < count; ++i) {
    auto [state, run] = i < few.size() ? few[i] : many[i - few.size()];
    if (!self || destroying() || !isActiveAndEnabled()) return;
    // Playing alone is not enough: a clip restarted by an earlier handler plays again, but under a
    // higher run number.
    if (state->playing_ && state->run_ == run) Advance(*state, dt);
  }
}

void Animation::StepAll() {
  auto& players = Players();
  const std::vector<Ref<Animation>> snapshot = players;  // handlers may add players
  for (const Ref<Animation>& ref : snapshot) {
    Animation* a = ref.get();
    // Most players on a board stand idle; they cost one look.
    if (!a || !a->IsPlaying() || a->destroying() || !a->isActiveAndEnabled()) continue;
    float dt = a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed counts as 0: the clip stands still rather than running backwards, though
    // its pose is still applied.
    a->Step(dt * std::max(0.0f, a->speed));
  }
  // Disabled players stay listed and are merely skipped, so enabling them again needs no new
  // entry.
  std::erase_if(Players(), [](const Ref<Animation>& r) { return !r; });
}

// ---- life-cycle ----

void Animation::Awake() { Players().push_back(Ref<Animation>(this)); }

void Animation::Start() {
  // Until this is set OnEnable plays nothing, so an enable that comes before Start does not start
  // the clip twice.
  started_ = true;
  if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
  if (started_ && playAutomatically && clip) Play();
}

void RegisterAnimation() {
  static bool done = false;
  if (done) return;
  // Without the flag a second call would add the StepAll hook again.
  done = true;
  Runtime::AddHook(Runtime::Phase::Animation, &Animation::StepAll);
  ComponentType::Register<Animation>("Animation")
      .Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("speed", &Animation::speed)
      .Field("unscaledTime", &Animation::unscaledTime);
}

}  // namespace engine
