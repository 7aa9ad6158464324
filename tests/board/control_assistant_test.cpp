// Drags on the board become swap requests: the press picks the cell under the pointer, the
// drag must pass a twentieth of the screen height, and its direction picks the side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/control_assistant.h"
#include "board/swap_register.h"
#include "board_fixture.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/scripted_input.h"

namespace board_test {
namespace {

using engine::Vec2;
using platform::ScriptDevice;
using platform::ScriptEvent;
using platform::ScriptedInput;
using platform::ScriptPoint;

// One recorded swap: the key of the chip's cell and the side asked for. The defaulted comparison
// lets EXPECT_EQ check whole lists, order included.
struct Request {
  std::string cell;
  Side side;
  bool operator==(const Request&) const = default;
};

std::string SideName(Side s) {
  switch (s) {
    case Side::Top: return "Top";
    case Side::Bottom: return "Bottom";
    case Side::Right: return "Right";
    case Side::Left: return "Left";
    default: return "other";
  }
}

// GoogleTest finds this function through the namespace of Request, so it has to stay beside it;
// otherwise a failure would print raw bytes.
void PrintTo(const Request& r, std::ostream* os) { *os << r.cell << " " << SideName(r.side); }

// A 3 x 3 board of chips, each cell with its collider, seen by a camera centred on it, on
// a 1080 x 1920 screen (the drag threshold is 96 pixels). Finished gestures are recorded.
class ControlTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterSwapInput();
    engine::RegisterUI();
    engine::Screen::SetSize(1080, 1920);
    Build(3, 3);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) {
        // The cell under the pointer is found through its collider; without one no press could
        // pick it.
        CellAt(x, y).object().Add<engine::BoxCollider2D>();
        Put(x, y, x);
      }
    engine::Object& camObject = engine::Scene::Create("Main Camera");
    camObject.tag = "MainCamera";
    camObject.transform.SetPosition({1, 1});
    cam = &camObject.Add<engine::Camera>();
  }
  void TearDown() override {
    BoardTest::TearDown();
  }

  // Created after the script, so it reads the script's device as the platform's.
  ControlAssistant& Control() {
    ControlAssistant& control = engine::Scene::Create("ControlAssistant").Add<ControlAssistant>();
    // Creating the component installs the player's own swap, so the recorder is set after it; the
    // other way round it would be overwritten.
    ControlAssistant::swap() = [this](Chip* chip, Side side) {
      const Cell* cell = chip->cell();
      requests.push_back({cell ? cell->key() : "?", side});
    };
    return control;
  }

  // Press, one move, release: one frame each.
  static void Gesture(ScriptedInput& in, Vec2 from, Vec2 to) {
    in.Press(ScriptPoint::Screen(from));
    // The move goes to the end point in one step, so the threshold and the side are judged on the
    // whole drag at once.
    in.At(in.cursor(), ScriptEvent::Move(ScriptPoint::Screen(to)));
    in.Wait(1).Release(ScriptPoint::Screen(to));
  }

  Vec2 Screen(int x, int y) const { return cam->WorldToScreenPoint({static_cast<float>(x), static_cast<float>(y)}); }

  engine::Camera* cam = nullptr;
  std::vector<Request> requests;
};

TEST_F(ControlTest, ADragCountsOnlyPastTheThreshold) {
  ScriptedInput in(ScriptDevice::Mouse);
  ControlAssistant& control = Control();
  const Vec2 press = Screen(1, 1);
  // The first argument counts frames from 0. The drag must be longer than 1920 / 20 = 96 pixels,
  // so the move in frame 1 stays silent and the one in frame 2 makes the request, two frames
  // before the release.
  in.At(0, ScriptEvent::Press(ScriptPoint::Screen(press)));
  in.At(1, ScriptEvent::Move(ScriptPoint::Screen(press + Vec2{96, 0})));
  in.At(2, ScriptEvent::Move(ScriptPoint::Screen(press + Vec2{97, 0})));
  in.At(4, ScriptEvent::Release(ScriptPoint::Screen(press + Vec2{97, 0})));

  Frames(1);
  EXPECT_EQ(control.pressedCell.get(), &CellAt(1, 1));
  EXPECT_EQ(control.pressPoint, press);
  Frames(1);
  EXPECT_TRUE(requests.empty()) << "96 pixels is not past 5 % of 1920";
  Frames(1);
  EXPECT_EQ(requests, (std::vector<Request>{{"1_1", Side::Right}})) << "made while the button is still down";
  // Letting go of the cell after a request is what keeps the rest of the gesture from making
  // another.
  EXPECT_EQ(control.pressedCell.get(), nullptr);
  Frames(3);
  EXPECT_EQ(requests.size(), 1u) << "one gesture, one request";
}

TEST_F(ControlTest, TheDragsDirectionPicksTheSide) {
  struct Case {
    const char* name;
    Vec2 drag;  // pixels
    std::vector<Side> sides;
  };
  // Each side takes the drags up to 45 degrees from its own axis, the limit included. {151, 150}
  // lies at 44.8 degrees and gives Right alone, while {150, 150} lies on the limit of two sides
  // and gives both.
  const Case cases[] = {
      {"right", {200, 0}, {Side::Right}},
      {"30 degrees", {173, 100}, {Side::Right}},
      {"60 degrees", {100, 173}, {Side::Top}},
      {"just under 45 degrees", {151, 150}, {Side::Right}},
      {"150 degrees", {-173, 100}, {Side::Left}},
      {"-30 degrees", {173, -100}, {Side::Right}},
      {"-100 degrees", {-35, -199}, {Side::Bottom}},
      {"exactly 45 degrees: both, in table order", {150, 150}, {Side::Top, Side::Right}},
      {"exactly 225 degrees", {-150, -150}, {Side::Bottom, Side::Left}},
  };
  ScriptedInput in(ScriptDevice::Mouse);
  Control();
  const Vec2 press = Screen(1, 1);
  for (const Case& c : cases) {
    requests.clear();
    Gesture(in, press, press + c.drag);
    // Press, move and release take a frame each; the fourth leaves the button up before the next
    // case.
    Frames(4);
    std::vector<Request> expected;
    for (Side s : c.sides) expected.push_back({"1_1", s});
    EXPECT_EQ(requests, expected) << c.name;
  }
}

TEST_F(ControlTest, TouchesWorkTheSameWay) {
  ScriptedInput in(ScriptDevice::Touch);
  ControlAssistant& control = Control();
  EXPECT_TRUE(control.isMobilePlatform);
  // The finger ends over (0, 1), but the request belongs to (0, 2), where it was pressed.
  in.Drag(ScriptPoint::World({0, 2}), ScriptPoint::World({0, 1}), 6);
  Frames(9);
  EXPECT_EQ(requests, (std::vector<Request>{{"0_2", Side::Bottom}}));
}

TEST_F(ControlTest, NoRequestWithoutAChipPausedOrOverTheInterface) {
  ScriptedInput in(ScriptDevice::Mouse);
  ControlAssistant& control = Control();

  engine::Scene::Destroy(&CellAt(2, 2).GetChip()->object());
  // The cell gives its chip up only at the end of the frame, so one has to pass before the drag.
  Frames(1);
  in.Drag(ScriptPoint::World({2, 2}), ScriptPoint::World({1, 2}), 6);
  Frames(9);
  EXPECT_TRUE(requests.empty()) << "an empty cell";
  EXPECT_EQ(control.pressedCell.get(), nullptr) << "the drag passed the threshold all the same";

  engine::Time::SetTimeScale(0);
  in.Drag(ScriptPoint::World({1, 1}), ScriptPoint::World({2, 1}), 6);
  // The frames still run while paused, so the script plays to its end and no part of this drag is
  // left when the time scale returns to 1.
  Frames(9);
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(requests.empty()) << "paused";
  EXPECT_EQ(control.pressedCell.get(), nullptr) << "paused input does not even press";

  engine::Object& canvas = engine::Scene::Create("Canvas");
  canvas.Add<engine::Canvas>();
  engine::Object& panel = engine::Scene::Create("Panel", &canvas);
  // Stretched over the whole canvas, the panel lies over the cell wherever the press falls.
  // Switching the canvas off lets the same drag through, so nothing but the panel was in the way.
  panel.Add<engine::RectTransform>().Stretch();
  panel.Add<engine::Image>();
  in.Drag(ScriptPoint::World({1, 1}), ScriptPoint::World({2, 1}), 6);
  Frames(9);
  EXPECT_TRUE(requests.empty()) << "a press over a panel";
  canvas.SetActive(false);
  in.Drag(ScriptPoint::World({1, 1}), ScriptPoint::World({2, 1}), 6);
  Frames(9);
  EXPECT_EQ(requests, (std::vector<Request>{{"1_1", Side::Right}})) << "the panel gone";
}

TEST_F(ControlTest, APressOffTheBoardKeepsTheCellPressedBefore) {
  ScriptedInput in(ScriptDevice::Mouse);
  ControlAssistant& control = Control();
  in.Tap(ScriptPoint::World({0, 0}));
  Frames(3);
  EXPECT_EQ(control.pressedCell.get(), &CellAt(0, 0)) << "lifting the button does not let go";

  const Vec2 outside = Screen(-3, 1);
  // This press meets no cell, so the cell and the press point of the tap stay in force and the
  // drag is measured from there. It ends 150 pixels above that point, past the 96, which gives Top
  // for (0, 0) although the pointer came from the left.
  Gesture(in, outside, control.pressPoint + Vec2{0, 150});
  Frames(4);
  EXPECT_EQ(requests, (std::vector<Request>{{"0_0", Side::Top}}));
}

TEST_F(ControlTest, TheCellUnderThePointer) {
  ScriptedInput in(ScriptDevice::Mouse);
  ControlAssistant& control = Control();
  // Only moves the pointer: the lookup needs no button held down.
  engine::Input::QueueMouseMove(Screen(2, 1));
  Frames(1);
  EXPECT_EQ(control.GetCellFromTouch(), &CellAt(2, 1));
  EXPECT_EQ(control.hit.object.get(), &CellAt(2, 1).object());
  engine::Input::QueueMouseMove(Screen(5, 1));
  Frames(1);
  EXPECT_EQ(control.GetCellFromTouch(), nullptr);

  control.isMobilePlatform = true;
  EXPECT_EQ(control.GetCellFromTouch(), nullptr) << "no finger down";
}

TEST_F(ControlTest, ItsCreationInstallsThePlayersSwapAndKeepsTheScreenOn) {
  // Made directly and not through Control(), which would replace the handler this test looks at.
  engine::Scene::Create("ControlAssistant").Add<ControlAssistant>();
  EXPECT_TRUE(engine::Screen::neverSleep());
  ASSERT_TRUE(ControlAssistant::swap());
  using Handler = void (*)(Chip*, Side);
  // target() gives null unless the stored type matches exactly, so the handler has to be a plain
  // function pointer; the same call wrapped in a lambda would fail the next check.
  const Handler* handler = ControlAssistant::swap().target<Handler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(*handler, &AnimationAssistant::PlayerSwap);
}

}  // namespace
}  // namespace board_test
