#pragma once
// Pointer, touch and back-key state as the game reads it during a frame. The platform only
// queues raw events; they are applied at the start of the frame (the input phase), so every
// Update in a frame sees the same state and Down/Up last exactly one frame.
#include <functional>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin lower-left, y up
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static int touchCount();
  // In the order the fingers went down; an out-of-range index gives a default Touch.
  static Touch GetTouch(int index);

  // Buttons 0 (left), 1 (right), 2 (middle); other numbers read as never pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();  // screen pixels, origin lower-left, y up

  static bool GetBackKeyDown();  // Escape on desktop, the back key on phones
  // The press has been answered: GetBackKeyDown() is false for the rest of the frame.
  static void UseBackKey();

  // Whether the game should read touches rather than the mouse (phones).
  static bool touchSupported();
  static void SetTouchSupported(bool supported);

  // Platform side. Events are applied in order at the next input phase. An event that would
  // undo a change already made this frame (a release after a press of the same button, an end
  // after a begin of the same finger, a second back key) waits, with everything queued after
  // it, for the next frame, so a quick tap still shows one Down frame and then one Up frame.
  static void QueueMouseButton(int button, bool down, Vec2 pos);
  static void QueueMouseMove(Vec2 pos);
  static void QueueTouch(int fingerId, TouchPhase phase, Vec2 pos);
  static void QueueBackKey();

  // Sources polled at the start of each input phase, before the queue is applied, so what
  // they queue counts for that same frame (scripted input). Returns an id for RemoveFeed.
  static int AddFeed(std::function<void()> feed);
  static void RemoveFeed(int id);

  // Applies the queue: what the input phase hook does. Exposed for platforms and tests.
  static void BeginFrame();
  // Forgets all state, queued events and feeds; touch support off.
  static void Reset();
};

// Installs the input phase hook and registers the camera and collider component types.
// Safe to call more than once.
void RegisterInput();

}  // namespace engine
