/*
 * Plays a prepared list of gestures into the engine's input, frame by frame. The builder calls
 * place events at a cursor and move it on, so chained calls follow one another, while At places an
 * event on a given frame and leaves the cursor alone. Input calls Feed, which plays what is due
 * and advances the frame count. World points are turned into screen points when played, with the
 * camera of that moment.
 */
#include "platform/headless/scripted_input.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"

namespace platform {
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {
Vec2 ToScreen(const ScriptPoint& p) {
  if (!p.world) return p.value;
  if (engine::Camera* cam = engine::Camera::main()) return cam->WorldToScreenPoint(p.value);
  engine::Log::Warning("scripted input: no camera for a world point, used as a screen point");
  return p.value;
}
}  // namespace

ScriptedInput::ScriptedInput(ScriptDevice device) : device_(device) {
  engine::RegisterInput();
  Input::SetTouchSupported(device == ScriptDevice::Touch);
  feedId_ = Input::AddFeed([this] { Feed(); });
}

// The feed captures `this`, so it must be removed before the object goes.
ScriptedInput::~ScriptedInput() { Input::RemoveFeed(feedId_); }

ScriptedInput& ScriptedInput::At(int frame, ScriptEvent event) {
  // Inserts after events of the same frame, which keeps them in the order they were added.
  auto pos = std::ranges::upper_bound(events_, frame, {}, &Timed::frame);
  events_.insert(pos, Timed{frame, event});
  return *this;
}

// Never behind the frames already fed: with cursor_ at 5 and frame_ at 40, the next gesture starts
// at 40. Started at 5, all its overdue events would play in a single frame.
int ScriptedInput::cursor() const { return std::max(cursor_, frame_); }

ScriptedInput& ScriptedInput::Wait(int frames) {
  cursor_ = cursor() + std::max(0, frames);
  return *this;
}

ScriptedInput& ScriptedInput::Press(ScriptPoint p, int finger) {
  int at = cursor();
  // Each press takes up a frame, so the release of a Tap comes one frame later.
  cursor_ = at + 1;
  return At(at, ScriptEvent::Press(p, finger));
}

ScriptedInput& ScriptedInput::Release(ScriptPoint p, int finger) {
  int at = cursor();
  cursor_ = at + 1;
  return At(at, ScriptEvent::Release(p, finger));
}

ScriptedInput& ScriptedInput::Tap(ScriptPoint p, int finger) {
  return Press(p, finger).Release(p, finger);
}

// With 3 frames from frame 10, the press falls on 10, the moves on 11 to 13, the release on 14,
// and the cursor ends at 15. The last move is already at the end point. A count below 1 is raised
// to 1, which also keeps the division valid.
ScriptedInput& ScriptedInput::Drag(ScriptPoint from, ScriptPoint to, int frames, int finger) {
  frames = std::max(1, frames);
  if (from.world != to.world) {
    // No common space to interpolate in later; fix both ends on the screen now.
    from = ScriptPoint::Screen(ToScreen(from));
    to = ScriptPoint::Screen(ToScreen(to));
  }
  int start = cursor();
  At(start, ScriptEvent::Press(from, finger));
  for (int i = 1; i <= frames; ++i) {
    Vec2 p = Vec2::Lerp(from.value, to.value, static_cast<float>(i) / static_cast<float>(frames));
    At(start + i, ScriptEvent::Move({p, from.world}, finger));
  }
  At(start + frames + 1, ScriptEvent::Release(to, finger));
  cursor_ = start + frames + 2;
  return *this;
}

ScriptedInput& ScriptedInput::Back() {
  int at = cursor();
  cursor_ = at + 1;
  return At(at, ScriptEvent::Back());
}

void ScriptedInput::Feed() {
  // Takes earlier frames too, so an event added late through At plays at the next feed.
  auto due = std::ranges::upper_bound(events_, frame_, {}, &Timed::frame);
  std::vector<Timed> now(events_.begin(), due);
  // The due events are copied out and erased before they play, so the loop does not depend on the
  // list staying unchanged.
  events_.erase(events_.begin(), due);
  for (const Timed& t : now) Play(t.event);
  ++frame_;
}

void ScriptedInput::Play(const ScriptEvent& e) const {
  if (e.kind == ScriptEvent::Kind::Back) {
    Input::QueueBackKey();
    return;
  }
  Vec2 p = ToScreen(e.at);
  if (device_ == ScriptDevice::Touch) {
    TouchPhase phase = e.kind == ScriptEvent::Kind::Press  ? TouchPhase::Began
                       : e.kind == ScriptEvent::Kind::Move ? TouchPhase::Moved
                                                           : TouchPhase::Ended;
    Input::QueueTouch(e.finger, phase, p);
  } else if (e.kind == ScriptEvent::Kind::Move) {
    Input::QueueMouseMove(p);
  } else {
    // With a mouse, the finger number serves as the button number; moves carry no finger.
    Input::QueueMouseButton(e.finger, e.kind == ScriptEvent::Kind::Press, p);
  }
}

}  // namespace platform
