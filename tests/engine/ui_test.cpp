/*
 * Drives the UI layer on a headless platform and checks canvas scaling, RectTransform layout,
 * clicks and toggles, pointer-over queries and widgets built from JSON templates. Each test starts
 * with a fresh canvas on a 720 x 1280 screen, where one canvas unit is one pixel until the test
 * resizes the screen. Layout tests change fields and read the rectangles straight back without
 * running a frame. Pointer tests script mouse or touch events by frame, then step the platform so
 * that the callbacks run; button clicks are collected in the fixture as a list of names, whose
 * order is checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/json.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"

using namespace engine;
using platform::ScriptDevice;
using platform::ScriptedInput;
using platform::ScriptPoint;

namespace {

// GoogleTest builds a new fixture for each test, so hp exists before SetUp runs and outlives the
// Shutdown in TearDown.
class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUI();
    Screen::SetSize(720, 1280);
    canvas = &Scene::Create("Canvas");
    canvas->Add<Canvas>();
  }
  void TearDown() override {
    Runtime::Shutdown();
    // The event system is reached through static calls, so pointer state left by one test could
    // otherwise carry over into the next.
    EventSystem::Reset();
  }

  // Anchors and pivot keep their defaults, which are the centre: `at` runs from the parent's
  // centre to the box's centre. Tests that need other anchors set them on the returned reference,
  // and the next ScreenRect call takes them into account.
  static RectTransform& Box(Object& parent, const std::string& name, Vec2 at, Vec2 size) {
    Object& o = Scene::Create(name, &parent);
    auto& rt = o.Add<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
  }

  // A 200 x 100 button with an image; clicks are counted into `clicks` by name.
  Button& MakeButton(Object& parent, const std::string& name, Vec2 at) {
    Object& o = Box(parent, name, at, {200, 100}).object();
    o.Add<Image>();
    auto& b = o.Add<Button>();
    // The name is captured by value because the parameter is only a reference and the callback
    // runs long after this call has returned.
    b.onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }

  platform::HeadlessPlatform hp;
  Object* canvas = nullptr;
  std::vector<std::string> clicks;
};

// On a 720 x 1280 screen with a scale of 1, buttons at (-150, 0) and (150, 0) from the centre.
constexpr Vec2 kOnA{210, 640}, kOnB{510, 640}, kOnNothing{360, 1000};

// ---- layout ----

TEST_F(UITest, CanvasScalesFromTheReferenceResolution) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // Match 0 follows the width ratio and match 1 the height ratio: 1080 / 720 = 1.5 and 1280 / 1280
  // = 1. Between them the blend is geometric, so ratios 2 and 1 at match 0.5 give sqrt(2), where a
  // plain average would give 1.5.
  const Case cases[] = {
      {720, 1280, 0, 1},     {1440, 2560, 0, 2},       {1080, 1280, 0, 1.5f},
      {1080, 1280, 1, 1},    {1440, 1280, 0.5f, std::sqrt(2.0f)}, {360, 640, 0.5f, 0.5f},
      {1080, 1280, 7, 1},  // match beyond 1 counts as 1
  };
  auto& c = *canvas->Get<Canvas>();
  for (const Case& k : cases) {
    Screen::SetSize(k.w, k.h);
    c.match = k.match;
    EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-5) << k.w << "x" << k.h << " match " << k.match;
  }
}

TEST_F(UITest, PointAnchoredBoxScalesWithTheScreen) {
  auto& rt = Box(*canvas, "box", {50, 0}, {100, 100});
  EXPECT_EQ(rt.ScreenRect(), (Rect{360, 590, 100, 100}));
  Screen::SetSize(1440, 2560);
  // The offset grows with the size: the centre is at 720 + 50 * 2 = 820, and half of the 200 pixel
  // width to its left gives 720.
  EXPECT_EQ(rt.ScreenRect(), (Rect{720, 1180, 200, 200}));
  EXPECT_EQ(rt.size(), (Vec2{100, 100})) << "its own units do not change";
}

TEST_F(UITest, AnchorsPivotAndSizeGiveTheScreenRect) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, at, sizeDelta;
    Rect want;
  };
  // sizeDelta is added to the span between the anchors, so a full stretch with -40 is 720 - 40 =
  // 680 wide, while point anchors make it the plain size. The pivot is the point of the box that
  // is placed: for the top-left row it sits at y = 1280 - 30 = 1250, and the 50 high box hangs
  // below it from 1200.
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1200, 100, 50}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80}, {10, 10, 700, 80}},
      {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {360, 0, 360, 1280}},
      {"pivot moves the box", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {260, 640, 100, 50}},
  };
  for (const Case& c : cases) {
    // Boxes of earlier rows stay on the canvas, which is harmless here because siblings do not
    // affect each other's rectangles.
    auto& rt = Box(*canvas, c.name, c.at, c.sizeDelta);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    EXPECT_EQ(rt.ScreenRect(), c.want) << c.name;
  }
}

TEST_F(UITest, ChildrenLayOutInsideTheirParentAndItsScale) {
  auto& panel = Box(*canvas, "panel", {0, 0}, {400, 600});  // (160, 340) .. (560, 940)
  auto& inner = Box(panel.object(), "inner", {0, 0}, {0, 0});
  inner.anchorMin = {0.25f, 0.25f};
  inner.anchorMax = {0.75f, 0.75f};
  auto& corner = Box(panel.object(), "corner", {10, 10}, {50, 50});
  corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
  // The anchors are fractions of the panel, not of the screen: x = 160 + 0.25 * 400 = 260 and
  // width = 0.5 * 400 = 200.
  EXPECT_EQ(inner.ScreenRect(), (Rect{260, 490, 200, 300}));
  EXPECT_EQ(corner.ScreenRect(), (Rect{170, 350, 50, 50}));

  // Half scale about the panel's centre pivot shrinks the children's offsets too.
  panel.transform().localScale = {0.5f, 0.5f};
  EXPECT_EQ(panel.ScreenRect(), (Rect{260, 490, 200, 300}));
  // The panel's corner is now (260, 490) and the offset of 10 counts as 5, which gives (265, 495).
  EXPECT_EQ(corner.ScreenRect(), (Rect{265, 495, 25, 25}));

  // A clip's position track moves the element through its transform.
  panel.transform().localScale = {1, 1};
  panel.transform().localPosition = {0, 100};
  EXPECT_EQ(corner.ScreenRect(), (Rect{170, 450, 50, 50}));

  // An object without a RectTransform passes its parent's box on.
  Object& plain = Scene::Create("plain", &panel.object());
  auto& deep = Box(plain, "deep", {0, 0}, {0, 0});
  deep.anchorMin = {0, 0};
  deep.anchorMax = {1, 1};
  // Full stretch with a zero sizeDelta copies the box it is laid out in, so equality shows that
  // the plain object between them changes nothing.
  EXPECT_EQ(deep.ScreenRect(), panel.ScreenRect());
}

TEST_F(UITest, LocalSizeIsInCanvasUnits) {
  Screen::SetSize(1440, 2560);
  auto& bar = Box(*canvas, "bar", {0, 0}, {-120, 40});
  bar.anchorMin = {0, 0.5f};
  bar.anchorMax = {1, 0.5f};
  // The 1440 pixel screen has scale 2, so the canvas is 720 units wide and the bar 720 - 120 =
  // 600.
  EXPECT_EQ(bar.size(), (Vec2{600, 40}));
  bar.pivot = {0, 0.5f};
  // rect() is measured from the pivot: with the pivot at the middle of the left edge, x starts at
  // 0 and y at -40 / 2 = -20.
  EXPECT_EQ(bar.rect(), (Rect{0, -20, 600, 40}));
}

// ---- clicks ----

TEST_F(UITest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool buttonInteractable, groupInteractable;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"tap on A", kOnA, kOnA, true, true, {"A"}},
      {"slide off A", kOnA, kOnNothing, true, true, {}},
      {"press A release B", kOnA, kOnB, true, true, {}},
      {"slide onto A", kOnNothing, kOnA, true, true, {}},
      {"A not interactable", kOnA, kOnA, false, true, {}},
      {"group not interactable", kOnA, kOnA, true, false, {}},
  };
  for (const Case& c : cases) {
    // The panel fills the canvas, so buttons in it keep the positions behind kOnA and kOnB. It has
    // no graphic of its own, only the group whose flag is under test.
    Object& panel = Box(*canvas, "panel", {}, {720, 1280}).object();
    auto& group = panel.Add<CanvasGroup>();
    group.interactable = c.groupInteractable;
    Button& a = MakeButton(panel, "A", {-150, 0});
    a.interactable = c.buttonInteractable;
    MakeButton(panel, "B", {150, 0});
    clicks.clear();
    ScriptedInput in(ScriptDevice::Mouse);
    in.Press(ScriptPoint::Screen(c.press)).Wait(2).Release(ScriptPoint::Screen(c.release));
    // The cursor tells how far the script has got; the extra frame makes sure the release itself
    // is played before the clicks are compared.
    hp.Run(in.cursor() + 1);
    EXPECT_EQ(clicks, c.want) << c.name;
    // Each row builds its own A and B at the same spots, so the old panel has to go before the
    // next row starts.
    Scene::Destroy(panel);
    hp.Step();
  }
}

TEST_F(UITest, ClickArrivesInTheInputStepOfTheReleaseFrame) {
  MakeButton(*canvas, "A", {-150, 0});
  ScriptedInput in(ScriptDevice::Mouse);
  in.Tap(ScriptPoint::Screen(kOnA));
  // A tap takes two frames: this step plays the press, which must not click yet, and the next one
  // plays the release.
  hp.Step();
  EXPECT_TRUE(clicks.empty());
  hp.Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
  hp.Run(3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UITest, TopmostGraphicTakesThePress) {
  MakeButton(*canvas, "under", {-150, 0});
  MakeButton(*canvas, "over", {-140, 0});  // later sibling: drawn on top
  Object& overlay = Scene::Create("Overlay");
  // Sort orders run against creation order: Overlay is created before Early, and "hidden" is added
  // after "popup", yet order 5 beats order 1 at the shared spot.
  overlay.Add<Canvas>().sortOrder = 1;
  Object& early = Scene::Create("Early");
  early.Add<Canvas>().sortOrder = 5;
  canvas->Get<Canvas>()->sortOrder = 0;
  MakeButton(early, "popup", {150, 0});
  MakeButton(overlay, "hidden", {150, 0});

  ScriptedInput in(ScriptDevice::Mouse);
  // At x = 210 both left buttons are hit, since "under" covers 110 to 310 and "over" covers 120 to
  // 320.
  in.Tap(ScriptPoint::Screen(kOnA)).Tap(ScriptPoint::Screen(kOnB));
  hp.Run(in.cursor() + 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "popup"}));
}

TEST_F(UITest, PanelsBlockButtonsBelowUnlessTheyLetThePointerThrough) {
  MakeButton(*canvas, "A", {-150, 0});
  // Added after A, the sheet is drawn over it and covers the whole screen, so a tap on A meets the
  // sheet first.
  auto& sheet = Box(*canvas, "sheet", {}, {720, 1280});
  auto& image = sheet.object().Add<Image>();

  struct Case {
    const char* name;
    bool raycastTarget, groupBlocks;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"opaque sheet", true, true, {}},
      {"sheet ignores the pointer", false, true, {"A"}},
      {"group lets the pointer through", true, false, {"A"}},
  };
  // Either switch alone lets the pointer through: the image's own raycastTarget or the group's
  // blocksRaycasts. The rows turn off one at a time to keep the two causes apart.
  auto& group = sheet.object().Add<CanvasGroup>();
  for (const Case& c : cases) {
    image.raycastTarget = c.raycastTarget;
    group.blocksRaycasts = c.groupBlocks;
    clicks.clear();
    ScriptedInput in(ScriptDevice::Mouse);
    in.Tap(ScriptPoint::Screen(kOnA));
    hp.Run(in.cursor() + 1);
    EXPECT_EQ(clicks, c.want) << c.name;
  }
}

TEST_F(UITest, LabelOnAButtonPressesTheButton) {
  Button& a = MakeButton(*canvas, "A", {-150, 0});
  // The label covers the whole button and is drawn above its image, so the press has to find its
  // way from the child to the Button on the parent.
  auto& label = Box(a.object(), "Label", {}, {200, 100});
  label.object().Add<Text>().text = "Play";
  ScriptedInput in(ScriptDevice::Mouse);
  in.Tap(ScriptPoint::Screen(kOnA));
  hp.Run(in.cursor() + 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UITest, ButtonDisabledOrDeactivatedMeanwhileGetsNoClick) {
  Button& a = MakeButton(*canvas, "A", {-150, 0});
  ScriptedInput in(ScriptDevice::Mouse);
  in.Press(ScriptPoint::Screen(kOnA)).Wait(1).Release(ScriptPoint::Screen(kOnA));
  // Plays only the press. The button is then inactive while the release arrives, and is switched
  // on again once the script has ended.
  hp.Step();
  a.object().SetActive(false);
  hp.Run(3);
  a.object().SetActive(true);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UITest, TouchesAreSeparatePointers) {
  MakeButton(*canvas, "A", {-150, 0});
  MakeButton(*canvas, "B", {150, 0});
  ScriptedInput in(ScriptDevice::Touch);
  in.At(0, platform::ScriptEvent::Press(ScriptPoint::Screen(kOnA), 0));
  in.At(0, platform::ScriptEvent::Press(ScriptPoint::Screen(kOnB), 1));
  in.At(2, platform::ScriptEvent::Release(ScriptPoint::Screen(kOnB), 1));
  in.At(3, platform::ScriptEvent::Release(ScriptPoint::Screen(kOnB), 0));  // finger 0 slid off A
  hp.Run(5);
  // Finger 0 pressed A and let go over B, so it clicks neither; if presses were not kept per
  // finger, its release could be paired with finger 1's press.
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

  clicks.clear();
  ScriptedInput tap(ScriptDevice::Touch);
  tap.Tap(ScriptPoint::Screen(kOnA), 3);
  hp.Run(tap.cursor() + 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UITest, PressIsCodeReachable) {
  Button& a = MakeButton(*canvas, "A", {-150, 0});
  a.Press();
  a.interactable = false;
  a.Press();
  // Made interactable again so that being inactive is the only reason left for the third Press to
  // be ignored.
  a.interactable = true;
  a.object().SetActive(false);
  a.Press();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// ---- pointer over the interface ----

TEST_F(UITest, PointerOverUIWithTheMouse) {
  Image& image = *MakeButton(*canvas, "A", {-150, 0}).object().Get<Image>();
  struct Case {
    const char* name;
    Vec2 at;
    bool raycastTarget, canvasActive;
    bool over;
  };
  const Case cases[] = {
      {"on the image", kOnA, true, true, true},
      {"beside it", kOnNothing, true, true, false},
      {"image ignores the pointer", kOnA, false, true, false},
      {"canvas inactive", kOnA, true, false, false},
  };
  for (const Case& c : cases) {
    image.raycastTarget = c.raycastTarget;
    canvas->SetActive(c.canvasActive);
    // The move is only queued here; the step below delivers it and brings the pointer state up to
    // date before the queries.
    Input::QueueMouseMove(c.at);
    hp.Step();
    EXPECT_EQ(EventSystem::IsPointerOverUI(), c.over) << c.name;
    EXPECT_EQ(EventSystem::IsPointerOverUI(EventSystem::kMousePointer), c.over) << c.name;
  }
}

TEST_F(UITest, PointerOverUIPerFinger) {
  MakeButton(*canvas, "A", {-150, 0});
  ScriptedInput in(ScriptDevice::Touch);
  in.At(0, platform::ScriptEvent::Press(ScriptPoint::Screen(kOnNothing), 4));
  in.At(1, platform::ScriptEvent::Press(ScriptPoint::Screen(kOnA), 9));
  hp.Step();
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
  hp.Step();
  // Without an argument the query is true if at least one finger is over the interface, while
  // finger 4 on its own still reports false.
  EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "some finger is over it";
  EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(9));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(2)) << "no such finger";
}

// ---- toggles ----

TEST_F(UITest, ToggleFlipsOnClickAndReportsChanges) {
  Object& o = Box(*canvas, "Sound", {-150, 0}, {200, 100}).object();
  o.Add<Image>();
  auto& toggle = o.Add<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });

  ScriptedInput in(ScriptDevice::Mouse);
  in.Tap(ScriptPoint::Screen(kOnA)).Tap(ScriptPoint::Screen(kOnA));
  hp.Run(in.cursor() + 1);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  // The toggle is already off after two taps, so this sets the same value and must stay silent.
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(seen.size(), 2u) << "no change, or asked not to tell";

  toggle.interactable = false;
  ScriptedInput again(ScriptDevice::Mouse);
  again.Tap(ScriptPoint::Screen(kOnA));
  hp.Run(again.cursor() + 1);
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(UITest, ToggleGroupKeepsOneOn) {
  auto& group = canvas->Add<ToggleGroup>();
  std::vector<std::string> seen;
  // The return type is spelled out because a lambda would otherwise deduce Toggle and return a
  // copy instead of the component in the scene.
  auto make = [&](const std::string& name, Vec2 at) -> Toggle& {
    Object& o = Box(*canvas, name, at, {200, 100}).object();
    o.Add<Image>();
    auto& t = o.Add<Toggle>();
    t.group = &group;
    t.onValueChanged.Add([&seen, name](bool on) { seen.push_back(name + (on ? "+" : "-")); });
    return t;
  };
  Toggle& a = make("a", {-150, 0});
  Toggle& b = make("b", {150, 0});
  a.SetIsOn(true);
  b.SetIsOn(true);
  EXPECT_FALSE(a.isOn());
  // Switching b on first switches a off, and a reports that before b reports its own change.
  EXPECT_EQ(seen, (std::vector<std::string>{"a+", "a-", "b+"}));

  seen.clear();
  ScriptedInput in(ScriptDevice::Mouse);
  in.Tap(ScriptPoint::Screen(kOnB));
  hp.Run(in.cursor() + 1);
  EXPECT_TRUE(b.isOn()) << "the last one on stays on";
  EXPECT_TRUE(seen.empty());

  // With this flag set, the same tap that was ignored above may leave the group with nothing on.
  group.allowSwitchOff = true;
  ScriptedInput off(ScriptDevice::Mouse);
  off.Tap(ScriptPoint::Screen(kOnB));
  hp.Run(off.cursor() + 1);
  EXPECT_FALSE(b.isOn());
  EXPECT_EQ(seen, (std::vector<std::string>{"b-"}));
}

// ---- authored widgets ----

TEST_F(UITest, TemplatesAuthorTheWidgets) {
  // The graphic fields name objects by path from the template's root, so "Sound/Check" is written
  // in full even on Sound itself.
  const std::string text = R"({"name": "Menu", "components": [{"type": "Canvas", "match": 1, "sortOrder": 3}],
    "children": [
      {"name": "Sound", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [20, -20], "sizeDelta": [80, 60]},
        {"type": "Image", "color": [1, 0, 0, 0.5], "fillAmount": 0.5, "fillMethod": "Vertical", "raycastTarget": false},
        {"type": "Toggle", "isOn": true, "graphic": "Sound/Check", "interactable": false}],
       "children": [{"name": "Check", "components": [{"type": "Image", "preserveAspect": true}]}]},
      {"name": "Title", "components": [
        {"type": "Text", "text": "Hello", "fontSize": 40, "alignment": "Right"},
        {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
        {"type": "Button", "targetGraphic": "Sound"}]}]})";
  Result<Json> json = ParseJson(text, "templates/menu.json");
  // ASSERT stops the test here, because the lines below dereference the result.
  ASSERT_TRUE(json) << json.error();
  auto parsed = Templates::ParseTemplate(*json, "templates/menu.json");
  ASSERT_TRUE(parsed) << parsed.error();
  Object& menu = *Templates::Instantiate(**parsed);

  EXPECT_EQ(menu.Get<Canvas>()->match, 1);
  EXPECT_EQ(menu.Get<Canvas>()->sortOrder, 3);
  Object& sound = *menu.transform.Find("Sound");
  // Anchored to the top-left corner at scale 1: y = 1280 - 20 - 60 = 1200.
  EXPECT_EQ(sound.Get<RectTransform>()->ScreenRect(), (Rect{20, 1200, 80, 60}));
  const Image& image = *sound.Get<Image>();
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(image.fillAmount, 0.5f);
  EXPECT_EQ(image.fillMethod, FillMethod::Vertical);
  EXPECT_FALSE(image.raycastTarget);
  const Toggle& toggle = *sound.Get<Toggle>();
  EXPECT_TRUE(toggle.isOn());
  EXPECT_FALSE(toggle.interactable);
  EXPECT_EQ(toggle.graphic.get(), sound.transform.Find("Check")->Get<Image>());
  Object& title = *menu.transform.Find("Title");
  EXPECT_EQ(title.Get<Text>()->text, "Hello");
  EXPECT_EQ(title.Get<Text>()->fontSize, 40);
  EXPECT_EQ(title.Get<Text>()->alignment, TextAlign::Right);
  EXPECT_EQ(title.Get<CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(title.Get<CanvasGroup>()->blocksRaycasts);
  // The button on Title uses an image on another object, so the path must resolve to the very
  // Image component of Sound.
  EXPECT_EQ(title.Get<Button>()->target(), &image);

  Result<Json> bad = ParseJson(R"({"name": "M", "components": [{"type": "Image", "fillMethod": "Diagonal"}]})", "m.json");
  auto refused = Templates::ParseTemplate(*bad, "m.json");
  EXPECT_FALSE(refused);
  // An unknown enum word is refused, and the error has to name the field so an author can find it.
  EXPECT_NE(refused.error().find("fillMethod"), std::string::npos) << refused.error();
}

}  // namespace
