/*
 * Tests small interface components on live scene objects: pause objects, the back key, the
 * orientation mask, the orientation layout and the menu/panel switch. Most tests set up an object,
 * change its active state, the screen size or the scripted input, step a frame or two and read the
 * result. Several add a UIAssistant because the behavior depends on it: it applies the freeze to
 * game time, reports resizes and knows which page the back key belongs to. Components that read
 * their settings on activation are configured while their object is inactive.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "engine/ui_rect.h"
#include "panel_fixture.h"
#include "platform/headless/scripted_input.h"
#include "services/game_pause_object.h"
#include "services/ui_assistant.h"
#include "ui/android_back_button.h"
#include "ui/orientation_layout.h"
#include "ui/screen_orientation_mask.h"
#include "ui/switch_panels.h"

using namespace engine;
using namespace ui_test;

namespace {

using ComponentsTest = PanelTest;

TEST_F(ComponentsTest, PauseObjectsCountWhileActive) {
  Object& a = Scene::Create("A");
  a.Add<GamePauseObject>();
  Object& b = Scene::Create("B");
  // Inactive before the component is added, so the component starts out uncounted.
  b.SetActive(false);
  auto& pb = b.Add<GamePauseObject>();
  EXPECT_EQ(GamePauseObject::activeObjectsCount(), 1);
  b.SetActive(true);
  EXPECT_EQ(GamePauseObject::activeObjectsCount(), 2);
  pb.SetStatus(true);  // the same value again changes nothing
  EXPECT_EQ(GamePauseObject::activeObjectsCount(), 2);
  a.SetActive(false);
  EXPECT_EQ(GamePauseObject::activeObjectsCount(), 1);
  // The object is still active here, so its destruction alone has to bring the count from 1 to 0.
  Scene::Destroy(b);
  hp.Step();
  EXPECT_EQ(GamePauseObject::activeObjectsCount(), 0);
}

// The pause page freezes play: game time stops while it is up and goes on once it has gone,
// also when the interface goes with the scene while it is up.
TEST_F(ComponentsTest, AnOverlayThatFreezesPlayStopsGameTimeWhileItIsUp) {
  Object& ui = Scene::Create("UI");
  ui.Add<UIAssistant>();
  Object& pause = Scene::Create("Pause");
  pause.SetActive(false);
  pause.Add<GamePauseObject>().freezesPlay = true;
  Object& shop = Scene::Create("Shop");
  shop.Add<GamePauseObject>();
  hp.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "a shop holds the level's clock only";
  pause.SetActive(true);
  hp.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(GamePauseObject::freezingCount(), 1);
  pause.SetActive(false);
  hp.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  pause.SetActive(true);
  hp.Step();
  // The pause object stays active; removing the interface by itself must let game time run again,
  // or the next scene would start frozen.
  Scene::Destroy(ui);
  hp.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// One row for the back key: the state of the object and its button, and the clicks expected from a
// single key press.
struct BackCase {
  const char* what;
  bool active;
  bool interactable;
  int clicks;
};

class BackKey : public ComponentsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, PressesItsButtonOncePerKeyPress) {
  const BackCase& c = GetParam();
  Object& o = Scene::Create("Close");
  auto& button = o.Add<Button>();
  button.interactable = c.interactable;
  o.Add<AndroidBackButton>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  o.SetActive(c.active);

  platform::ScriptedInput script;
  // The key arrives in frame 2. The first Run covers frames 0 and 1, hence no click yet; the five
  // frames after it contain the press and would reveal a repeated click.
  script.At(2, platform::ScriptEvent::Back());
  hp.Run(2);
  EXPECT_EQ(clicks, 0);
  hp.Run(5);
  EXPECT_EQ(clicks, c.clicks) << c.what;
}

// GoogleTest finds this through the type's namespace and prints the row's description instead of
// its raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }

const BackCase kBackCases[] = {
    {"active button", true, true, 1},
    {"inactive object", false, true, 0},
    {"button not interactable", true, false, 0},
};

// Names the cases by index, because test names can't contain the spaces found in the descriptions.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey, ::testing::ValuesIn(kBackCases),
                         [](const ::testing::TestParamInfo<BackCase>& row) { return std::to_string(row.index); });

// The board with its back button and a popup over it: one key press closes the popup and
// nothing else, though the board is the current page again once the popup has closed.
TEST_F(ComponentsTest, TheBackKeyPressesOnlyTheButtonOnTopOfTheCurrentPage) {
  Object& root = Scene::Create("UI");
  Panel& board = MakePanel("Board", &root, {false, false});
  Panel& popup = MakePanel("Popup", &root, {false, false});
  auto& ui = root.Add<UIAssistant>();
  UIAssistant::Page boardPage, popupPage, both;
  boardPage.name = "Board";
  boardPage.panels = {&board};
  // The first step shows this page, which gives the popup pages something to go back to.
  boardPage.defaultPage = true;
  popupPage.name = "Popup";
  popupPage.panels = {&popup};
  // Popup leaves the board up by ignoring it, while PopupOverBoard lists both panels as its own.
  // In the second case the board's button belongs to the current page too, and only the popup
  // lying on top decides who gets the key.
  popupPage.ignoringPanels = {&board};
  both.name = "PopupOverBoard";
  both.panels = {&board, &popup};
  ui.pages = {boardPage, popupPage, both};
  int boardPresses = 0, popupPresses = 0;
  // The popup's button first: it runs first in the frame, and the board is on top right after.
  for (auto [panel, count] : {std::pair{&popup, &popupPresses}, std::pair{&board, &boardPresses}}) {
    Object& close = Scene::Create("Back", &panel->object());
    auto& button = close.Add<Button>();
    close.Add<AndroidBackButton>();
    // The init-capture copies the pointer, because C++17 lambdas can't capture a structured
    // binding by its name. The counters themselves outlive the loop.
    button.onClick.Add([&ui, count = count] {
      ++*count;
      ui.ShowPreviousPage();
    });
  }
  platform::ScriptedInput script;
  hp.Step();
  for (const char* page : {"Popup", "PopupOverBoard"}) {
    ui.ShowPage(page);
    hp.Step();
    // Scheduled for the script's current frame, so the first of the two steps below delivers it.
    // The second would expose a press that carried over to the board.
    script.At(script.frame(), platform::ScriptEvent::Back());
    hp.Run(2);
    EXPECT_EQ(popupPresses, 1) << page;
    EXPECT_EQ(boardPresses, 0) << page;
    EXPECT_EQ(ui.GetCurrentPage(), "Board") << page;
    // Reset so that the next round expects 1 again; the board's count must stay 0 through both
    // rounds.
    popupPresses = 0;
  }
  // With the popup gone the board's own button is on top and takes the key.
  script.At(script.frame(), platform::ScriptEvent::Back());
  hp.Run(2);
  EXPECT_EQ(boardPresses, 1);
}

// One row for the mask: a screen size, the orientation the mask is set to, and whether its
// children should be up.
struct OrientationCase {
  int width, height;
  ScreenOrientation mask;
  bool childrenShown;
};

class OrientationMask : public ComponentsTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationMask, ShowsChildrenOnlyInItsOrientation) {
  const OrientationCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Object& o = Scene::Create("Mask");
  // Kept inactive until the orientation is set, since the mask is applied on activation.
  o.SetActive(false);
  Object& left = Scene::Create("Left", &o);
  Object& right = Scene::Create("Right", &o);
  o.Add<ScreenOrientationMask>().screenOrientation = c.mask;
  o.SetActive(true);  // runs on activation
  EXPECT_EQ(left.activeSelf(), c.childrenShown);
  EXPECT_EQ(right.activeSelf(), c.childrenShown);
}

void PrintTo(const OrientationCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.mask == ScreenOrientation::Portrait ? " portrait" : " landscape");
}

// The rows at 1281 x 1280 pin the boundary: a single pixel more in width than in height already
// makes the screen landscape.
const OrientationCase kOrientations[] = {
    {1080, 1080, ScreenOrientation::Portrait, true},  // square counts as portrait
    {1080, 1080, ScreenOrientation::Landscape, false},
    {720, 1280, ScreenOrientation::Portrait, true},
    {1281, 1280, ScreenOrientation::Landscape, true},
    {1281, 1280, ScreenOrientation::Portrait, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, OrientationMask, ::testing::ValuesIn(kOrientations),
                         [](const ::testing::TestParamInfo<OrientationCase>& row) { return std::to_string(row.index); });

TEST_F(ComponentsTest, OrientationMaskFollowsScreenResizes) {
  Object& ui = Scene::Create("UI");
  ui.Add<UIAssistant>();
  Object& o = Scene::Create("Mask");
  o.SetActive(false);
  Object& child = Scene::Create("Wide", &o);
  o.Add<ScreenOrientationMask>().screenOrientation = ScreenOrientation::Landscape;
  o.SetActive(true);
  hp.Step();
  // The screen starts out upright, so a landscape mask hides its child.
  EXPECT_FALSE(child.activeSelf());
  Screen::SetSize(1920, 1080);
  // The resize reaches the mask during the step, so the child is checked after it.
  hp.Step();
  EXPECT_TRUE(child.activeSelf());
  Screen::SetSize(1080, 1920);
  hp.Step();
  EXPECT_FALSE(child.activeSelf());
}

// The header: a band at the top of an upright screen, a column at the left of a wide one,
// and back to its authored band when the window turns upright again.
TEST_F(ComponentsTest, OrientationLayoutPlacesTheBoxForTheScreensShape) {
  Object& ui = Scene::Create("UI");
  ui.Add<UIAssistant>();
  Object& o = Scene::Create("Header");
  o.SetActive(false);
  auto& rect = o.Add<RectTransform>();
  // The authored band: anchored across the full width at the top edge, 200 units high.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 200};
  auto& layout = o.Add<OrientationLayout>();
  // Anchors from (0, 0) to (0, 1) stretch the box along the left edge over the full height, so a
  // sizeDelta of (470, 0) makes a column 470 units wide, scaled by 1.5.
  layout.landscape = {{0, 0}, {0, 1}, {0, 1}, {0, 0}, {470, 0}, 1.5f};
  o.SetActive(true);
  hp.Step();
  EXPECT_EQ(rect.anchorMax, (Vec2{1, 1}));
  Screen::SetSize(1280, 720);
  hp.Step();
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(rect.anchorMax, (Vec2{0, 1}));
  EXPECT_EQ(rect.pivot, (Vec2{0, 1}));
  EXPECT_EQ(rect.sizeDelta, (Vec2{470, 0}));
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 1.5f);
  Screen::SetSize(720, 1280);
  hp.Step();
  // The authored values must have been kept aside, since the landscape ones overwrote them in the
  // rect.
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(rect.sizeDelta, (Vec2{0, 200}));
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 1);
}

TEST_F(ComponentsTest, SwitchPanelsSwapsMenuAndPanelWithItsToggle) {
  Object& menu = Scene::Create("Menu");
  Object& panel = Scene::Create("Panel");
  Object& o = Scene::Create("Switch");
  // Inactive until menu and panel are assigned, so activation finds both in place.
  o.SetActive(false);
  auto& toggle = o.Add<Toggle>();
  auto& sw = o.Add<SwitchPanels>();
  sw.menu = &menu;
  sw.panel = &panel;
  o.SetActive(true);
  // On shows the menu and hides the panel; off does the reverse.
  toggle.SetIsOn(true);
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_FALSE(panel.activeSelf());
  toggle.SetIsOn(false);
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
