/*
 * Checks how queued input turns into the state a frame sees. Events go into a queue,
 * Input::BeginFrame takes from it what fits in one frame, and the getters then answer for that
 * frame until the next call. The earlier tests queue events and call BeginFrame by hand; the later
 * ones let a ScriptedInput feed the queue, and two of them run whole frames so that a component
 * reads the input in Update. The rule behind most expectations is that a press and its release
 * never share a frame: the later event, and what was queued after it, waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"

using namespace engine;
using platform::ScriptDevice;
using platform::ScriptedInput;
using platform::ScriptPoint;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterInput(); }
  void TearDown() override {
    Runtime::Shutdown();
  }
};

// "D", "H", "U" for the left button's down/held/up this frame, "-" otherwise.
std::string MouseState() {
  // The three flags are independent: the frame of a press reads "DH-", because the button is both
  // newly down and held.
  std::string s;
  s += Input::GetMouseButtonDown(0) ? 'D' : '-';
  s += Input::GetMouseButton(0) ? 'H' : '-';
  s += Input::GetMouseButtonUp(0) ? 'U' : '-';
  return s;
}

// In "prp" the first frame takes the press, the second the release and the third the second press,
// so no tap is lost. The "r" queued on the fourth frame then applies at once. A press while held
// or a release while up changes nothing.
TEST_F(InputTest, ButtonDownAndUpLastOneFrameEvenWhenQueuedTogether) {
  struct Case {
    const char* name;
    std::vector<std::string> queued;    // per frame: 'p' press, 'r' release
    std::vector<std::string> expected;  // per frame
  };
  const Case cases[] = {
      {"press, hold, release", {"p", "", "r", ""}, {"DH-", "-H-", "--U", "---"}},
      {"press and release in one frame", {"pr", "", ""}, {"DH-", "--U", "---"}},
      {"tap twice in one frame", {"prp", "", "", "r"}, {"DH-", "--U", "DH-", "--U"}},
      {"release without a press", {"r", "p"}, {"---", "DH-"}},
      {"second press while held", {"p", "p", "r"}, {"DH-", "-H-", "--U"}},
  };
  for (const Case& c : cases) {
    // Clears what the case before left behind. "release without a press" ends with the button
    // held, which would swallow the first press of the next case.
    Input::Reset();
    for (size_t f = 0; f < c.queued.size(); ++f) {
      for (char e : c.queued[f]) Input::QueueMouseButton(0, e == 'p', {});
      Input::BeginFrame();
      EXPECT_EQ(MouseState(), c.expected[f]) << c.name << ", frame " << f;
    }
  }
}

TEST_F(InputTest, MousePositionTravelsWithItsEvent) {
  Input::QueueMouseButton(0, true, {10, 20});
  Input::QueueMouseButton(0, false, {30, 40});
  Input::QueueMouseMove({50, 60});  // queued after the release, so it waits with it
  Input::BeginFrame();
  EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
  // Takes the release and the move behind it together: the button reads up, and the position is
  // the last one, not the release's own {30, 40}.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
  // Other buttons are independent; unknown ones never read pressed.
  Input::QueueMouseButton(1, true, {});
  Input::QueueMouseButton(7, true, {});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

// A delta covers the whole frame, not the last event: two moves from x 15 to 20 and on to 25 give
// 10. A finger with no event reads Stationary with a zero delta. An ended touch stays listed for
// its last frame and is gone on the next.
TEST_F(InputTest, TouchPhasesAndDeltasPerFrame) {
  struct Step {
    std::vector<std::pair<TouchPhase, Vec2>> queued;
    TouchPhase phase;
    Vec2 position, delta;
  };
  const Step steps[] = {
      {{{TouchPhase::Began, {10, 10}}}, TouchPhase::Began, {10, 10}, {0, 0}},
      {{{TouchPhase::Moved, {15, 12}}}, TouchPhase::Moved, {15, 12}, {5, 2}},
      {{}, TouchPhase::Stationary, {15, 12}, {0, 0}},
      {{{TouchPhase::Moved, {20, 12}}, {TouchPhase::Moved, {25, 12}}}, TouchPhase::Moved, {25, 12}, {10, 0}},
      {{{TouchPhase::Ended, {25, 20}}}, TouchPhase::Ended, {25, 20}, {0, 8}},
  };
  int frame = 0;
  for (const Step& s : steps) {
    for (auto& [phase, pos] : s.queued) Input::QueueTouch(3, phase, pos);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1) << "frame " << frame;
    // The argument is a position in the list, not the finger's id, which is 3 here.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
    EXPECT_EQ(t.position, s.position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, s.delta) << "frame " << frame;
    ++frame;
  }
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, QuickTapShowsBeganThenEndedAndFingersKeepTheirOrder) {
  Input::QueueTouch(1, TouchPhase::Began, {1, 1});
  Input::QueueTouch(1, TouchPhase::Ended, {2, 1});
  Input::QueueTouch(2, TouchPhase::Began, {9, 9});  // behind the waiting end
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Finger 1 ends and finger 2 begins in the same frame, once the waiting end is let through. The
  // delta {1, 0} runs from {1, 1} to {2, 1}.
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{1, 0}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Input::QueueTouch(5, TouchPhase::Moved, {0, 0});  // never went down: ignored
  // Finger 1 drops out, so finger 2 moves up to index 0. With no event of its own it is
  // Stationary.
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Two presses queued together are spread over two frames, and the third shows nothing.
TEST_F(InputTest, BackKeyIsDownForOneFramePerPress) {
  Input::QueueBackKey();
  Input::QueueBackKey();
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    Input::BeginFrame();
    seen += Input::GetBackKeyDown() ? 'B' : '-';
  }
  EXPECT_EQ(seen, "BB-");
}

// Records, per frame, what Update saw.
struct PointerLog : Component {
  std::vector<long> downFrames, upFrames;
  std::vector<std::string> releasedOn;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) downFrames.push_back(Time::frameCount());
    if (Input::GetMouseButtonUp(0)) upFrames.push_back(Time::frameCount());
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      if (t.phase != TouchPhase::Ended) continue;
      // Needs an active main camera whenever a touch ends, since the pointer is used unchecked.
      Vec2 world = Camera::main()->ScreenToWorldPoint(t.position);
      // A zero direction makes the ray a query of the single point.
      RaycastHit2D hit = Physics2D::Raycast(world, Vec2{});
      releasedOn.push_back(hit ? hit.object->name : "none");
    }
  }
};

// Script frame 0 is the first frame after the script was made. One frame has run by then, so
// offsets 0 and 3 land on frames 2 and 5, and five more frames reach frame 6. The default device
// is a mouse, so touch stays unsupported.
TEST_F(InputTest, ScriptedEventsReachUpdateOnTheirOwnFrame) {
  platform::HeadlessPlatform hp;
  auto& log = Scene::Create("log").Add<PointerLog>();
  hp.Step();  // frame 1, before the script exists
  ScriptedInput script;  // attached after the input hook was installed
  script.At(0, platform::ScriptEvent::Press(ScriptPoint::Screen({5, 5})));
  script.At(3, platform::ScriptEvent::Release(ScriptPoint::Screen({5, 5})));
  hp.Run(5);
  EXPECT_EQ(log.downFrames, std::vector<long>{2});
  EXPECT_EQ(log.upFrames, std::vector<long>{5});
  EXPECT_TRUE(script.done());
  EXPECT_FALSE(Input::touchSupported());
}

// BeginFrame plays the script, so no platform is needed. After one frame of waiting the drag takes
// five: down, three moves of 60 / 3 = 20 in y, and up at the last point. The back key follows on
// the seventh, and the eighth is empty.
TEST_F(InputTest, ScriptedTouchDragProducesBeganMovesEnded) {
  ScriptedInput script(ScriptDevice::Touch);
  EXPECT_TRUE(Input::touchSupported());
  script.Wait(1).Drag(ScriptPoint::Screen({0, 0}), ScriptPoint::Screen({30, 60}), 3, 4).Back();
  EXPECT_EQ(script.cursor(), 1 + 5 + 1);
  std::vector<std::string> seen;
  for (int f = 0; f < 8; ++f) {
    Input::BeginFrame();
    std::string s = Input::GetBackKeyDown() ? "back" : "";
    if (Input::touchCount() == 1) {
      Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.fingerId, 4);
      // Indexed by the number of the phase, so the letters must stay in the order of the
      // TouchPhase values.
      const char* names[] = {"B", "M", "S", "E", "C"};
      s += names[static_cast<int>(t.phase)] + std::to_string(static_cast<int>(t.position.y));
    }
    seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "B0", "M20", "M40", "M60", "E60", "back", ""}));
}

// A size of 4 on a screen 1000 high gives 125 pixels per unit. Fixed while the camera stood at the
// origin, the end point would be pixel {575, 612.5}, which the moved camera maps to {7.2, -2.1},
// away from the cells. Placed on its own frame it becomes {-50, 987.5}, off the screen but mapped
// back to {2.2, 0.9}, inside cell21.
TEST_F(InputTest, ScriptedDragAtWorldPointsEndsOnTheCellUnderIt) {
  platform::HeadlessPlatform hp;
  Screen::SetSize(600, 1000);
  Object& camObj = Scene::Create("cam");
  camObj.tag = "MainCamera";
  auto& cam = camObj.Add<Camera>();
  cam.orthographicSize = 4;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      Object& cell = Scene::Create("cell" + std::to_string(x) + std::to_string(y));
      cell.transform.SetPosition({static_cast<float>(x), static_cast<float>(y)});
      cell.Add<BoxCollider2D>();
    }
  auto& log = Scene::Create("log").Add<PointerLog>();
  ScriptedInput script(ScriptDevice::Touch);
  script.Drag(ScriptPoint::World({0, 0}), ScriptPoint::World({2.2f, 0.9f}), 4);
  // The camera moves after scripting: world points are placed on the frame they play.
  camObj.transform.SetPosition({5, -3});
  // Exactly the length of the drag: down, four moves, up.
  hp.Run(6);
  EXPECT_EQ(log.releasedOn, std::vector<std::string>{"cell21"});
}

}  // namespace
