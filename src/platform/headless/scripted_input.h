#pragma once
// A timed script of pointer and back-key events for headless runs, so a test or a bot can
// press, drag and release at screen points or at world points (a world point is turned into
// a screen point through Camera::main() on the frame the event is played).
//
// Frames count from the script's creation: frame 0 is the first frame run after it. Each
// frame, before the input phase applies the queue, the script queues every event due by then
// (Input::AddFeed), so an event at frame n is seen by the game's Update on frame n.
#include <vector>

#include "engine/math.h"

namespace platform {

struct ScriptPoint {
  engine::Vec2 value;
  bool world = false;
  static ScriptPoint Screen(engine::Vec2 pixels) { return {pixels, false}; }
  static ScriptPoint World(engine::Vec2 point) { return {point, true}; }
};

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Back };
  Kind kind = Kind::Press;
  ScriptPoint at;
  int finger = 0;  // touch: the finger id; mouse: the button
  static ScriptEvent Press(ScriptPoint p, int finger = 0) { return {Kind::Press, p, finger}; }
  static ScriptEvent Move(ScriptPoint p, int finger = 0) { return {Kind::Move, p, finger}; }
  static ScriptEvent Release(ScriptPoint p, int finger = 0) { return {Kind::Release, p, finger}; }
  static ScriptEvent Back() { return {Kind::Back, {}, 0}; }
};

enum class ScriptDevice { Mouse, Touch };

class ScriptedInput {
 public:
  // Plays the platform: a touch script also turns Input::touchSupported on, a mouse one off.
  explicit ScriptedInput(ScriptDevice device = ScriptDevice::Mouse);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  ScriptDevice device() const { return device_; }
  // The frame that runs next; events scripted before it play on that frame.
  int frame() const { return frame_; }
  bool done() const { return events_.empty(); }

  ScriptedInput& At(int frame, ScriptEvent event);

  // Sequential helpers: each starts at the cursor (never earlier than frame()) and moves
  // the cursor past the frames it used.
  ScriptedInput& Wait(int frames);
  ScriptedInput& Press(ScriptPoint p, int finger = 0);
  ScriptedInput& Release(ScriptPoint p, int finger = 0);
  ScriptedInput& Tap(ScriptPoint p, int finger = 0);  // press, release on the next frame
  // Press at from; then `frames` frames of moves evenly along the line, the last at to;
  // then the release at to on the frame after. Uses frames + 2 frames.
  ScriptedInput& Drag(ScriptPoint from, ScriptPoint to, int frames, int finger = 0);
  ScriptedInput& Back();
  int cursor() const;

 private:
  struct Timed {
    int frame;
    ScriptEvent event;
  };
  void Feed();
  void Play(const ScriptEvent& event) const;

  ScriptDevice device_;
  std::vector<Timed> events_;  // sorted by frame, stable for equal frames
  int frame_ = 0;
  int cursor_ = 0;
  int feedId_ = 0;
};

}  // namespace platform
