/*
 * Raw events from the platform become a per-world snapshot that the getters read. The Queue
 * functions only append; BeginFrame runs the feeds, clears what lasted one frame, then passes
 * events to Apply until the queue is empty or one has to wait. Held buttons, the mouse position
 * and live touches carry over between frames, while the down, up, back and changedFingers marks
 * start empty each time. Those marks are also how Apply decides that an event came too early.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

constexpr int kButtons = 3;

struct Event {
  enum class Kind { MouseButton, MouseMove, Touch, Back } kind;
  int id = 0;  // button or finger
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vec2 pos;
};

struct State {
  std::array<bool, kButtons> held{}, down{}, up{};
  Vec2 mouse;
  bool back = false;
  bool touchSupported = false;
  std::vector<Touch> touches;
  std::vector<int> changedFingers;  // began or ended this frame
  std::deque<Event> queue;
  std::vector<std::pair<int, std::function<void()>>> feeds;
  // Ids count up and are not reused after RemoveFeed, so a stale id removes nothing. Reset starts
  // again at 1.
  int nextFeed = 1;
};
PerWorld<State> g;

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

// The pointer goes into the touches vector, so adding or erasing a touch can leave it dangling.
Touch* FindTouch(int finger) {
  for (Touch& t : g().touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool ChangedThisFrame(int finger) {
  return std::ranges::find(g().changedFingers, finger) != g().changedFingers.end();
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::MouseMove:
      g().mouse = e.pos;
      return true;
    case Event::Kind::Back:
      if (g().back) return false;
      g().back = true;
      return true;
    case Event::Kind::MouseButton: {
      // Reported as applied so it is dropped; returning false would block the queue for good.
      if (!ValidButton(e.id)) return true;
      auto b = static_cast<size_t>(e.id);
      // Press, release, press queued together take three frames, one change each. The test comes
      // before the position is stored, so a waiting event does not move the mouse early.
      if (g().down[b] || g().up[b]) return false;
      g().mouse = e.pos;
      // A press of a button already held only moves the mouse and raises no second Down.
      if (e.down != g().held[b]) {
        g().held[b] = e.down;
        (e.down ? g().down : g().up)[b] = true;
      }
      return true;
    }
    case Event::Kind::Touch: break;
  }
  Touch* t = FindTouch(e.id);
  // Even a plain move waits after a begin, so Began is seen at the starting position. A new begin
  // likewise waits until the ended touch has been erased.
  if (t && ChangedThisFrame(e.id)) return false;
  if (e.phase == TouchPhase::Began && !t) {
    g().touches.push_back({e.id, e.pos, {}, TouchPhase::Began});
    g().changedFingers.push_back(e.id);
    return true;
  }
  if (!t) return true;  // a move or end for a finger that never went down
  // Needs the old position, so it comes before the next line. Moves add up: x going 10, 13, 18 in
  // one frame gives 3 + 5 = 8.
  t->deltaPosition += e.pos - t->position;
  t->position = e.pos;
  switch (e.phase) {
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      t->phase = e.phase;
      g().changedFingers.push_back(e.id);
      break;
    default:  // a repeated begin counts as a move
      if (t->deltaPosition != Vec2{}) t->phase = TouchPhase::Moved;
      break;
  }
  return true;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(g().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return g().touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && g().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && g().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && g().up[static_cast<size_t>(button)];
}
Vec2 Input::mousePosition() { return g().mouse; }
bool Input::GetBackKeyDown() { return g().back; }
void Input::UseBackKey() { g().back = false; }
bool Input::touchSupported() { return g().touchSupported; }
void Input::SetTouchSupported(bool supported) { g().touchSupported = supported; }

void Input::QueueMouseButton(int button, bool down, Vec2 pos) {
  g().queue.push_back({Event::Kind::MouseButton, button, down, TouchPhase::Began, pos});
}
void Input::QueueMouseMove(Vec2 pos) {
  g().queue.push_back({Event::Kind::MouseMove, 0, false, TouchPhase::Began, pos});
}
void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 pos) {
  g().queue.push_back({Event::Kind::Touch, fingerId, false, phase, pos});
}
void Input::QueueBackKey() { g().queue.push_back({Event::Kind::Back, 0, false, TouchPhase::Began, {}}); }

int Input::AddFeed(std::function<void()> feed) {
  g().feeds.emplace_back(g().nextFeed, std::move(feed));
  return g().nextFeed++;
}

void Input::RemoveFeed(int id) {
  std::erase_if(g().feeds, [id](const auto& f) { return f.first == id; });
}

void Input::BeginFrame() {
  // A copy, so a feed may add or remove feeds.
  auto feeds = g().feeds;
  // Feeds still see the previous frame's state, and one removed during this pass runs a last time
  // from the copy.
  for (auto& [id, feed] : feeds) feed();

  g().down = {};
  g().up = {};
  g().back = false;
  g().changedFingers.clear();
  // Must come before the loop below, which would overwrite Ended with Stationary and keep the
  // finger down.
  std::erase_if(g().touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : g().touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // In order; the first event that must wait holds back the rest, so order is kept.
  while (!g().queue.empty() && Apply(g().queue.front())) g().queue.pop_front();
}

void Input::Reset() { g() = State{}; }

}  // namespace engine
