// The map keeps alive only the pages near the view, reaches as far as the player's progress
// allows, holds at both ends and carries a flick on with inertia that dies away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "map/coming_soon_sign.h"
#include "map_fixture.h"

namespace {

using engine::Vec2;

// The expected values follow min(authored, 3 + currentLevel / 13) in whole numbers. Level 38 gives
// 3 + 2 = 5 and level 39 gives 3 + 3 = 6; level 200 would give 18 and is cut to the 12 authored
// pages. With no authored pages the reach is 0.
TEST(LevelMapReach, GrowsByAPagePerThirteenLevelsUpToTheAuthoredPages) {
  struct Case {
    int currentLevel, authored, reach;
  } cases[] = {{1, 12, 3},  {12, 12, 3},   {13, 12, 4}, {26, 12, 5}, {38, 12, 5},
               {39, 12, 6}, {200, 12, 12}, {0, 12, 3},  {1, 2, 2},   {5, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelMap::Reach(c.currentLevel, c.authored), c.reach) << "level " << c.currentLevel;
}

TEST(ComingSoonSignFade, OpaqueUntilTheCameraIsWellAboveThenGone) {
  struct Case {
    float above, alpha;
  } cases[] = {{-5, 1}, {0, 1}, {1.28f, 1}, {2.88f, 0.5f}, {4.48f, 0}, {9, 0}};
  for (const Case& c : cases) EXPECT_NEAR(ComingSoonSign::Alpha(c.above), c.alpha, 1e-4f) << c.above;
}

// The live pages are exactly those registered, every one of them touches the band around
// the screen, and each live page's neighbour inside the reach exists once its joint is in it.
void ExpectPagesAroundTheView(const LevelMap& map) {
  std::vector<MapLocation*> inScene;
  for (MapLocation* p : engine::Scene::FindAll<MapLocation>())
    if (!p->object().destroying()) inScene.push_back(p);
  // Equal counts, together with the lookup of each page below, make the two sets identical;
  // without the count a registered page missing from the scene would go unnoticed. A failed ASSERT
  // leaves this helper only, and the calling test goes on.
  ASSERT_EQ(inScene.size(), map.locationsList.size());
  for (MapLocation* p : inScene) {
    ASSERT_TRUE(map.locationsList.contains(p->number));
    EXPECT_EQ(map.locationsList.at(p->number).get(), p);
    const int below = map.IsVisible(p->previousLocationConnector->transform.position());
    const int above = map.IsVisible(p->nextLocationConnector->transform.position());
    // IsVisible gives 0 for a joint inside the band. Equal nonzero results put both joints on the
    // same side, so no part of the page is in it; different nonzero results mean that the page
    // spans the whole band.
    EXPECT_FALSE(below == above && below != 0) << "page " << p->number << " is off screen";
    // The reach is a count and pages are numbered from 0, so the highest page allowed is reach() -
    // 1.
    if (above == 0 && p->number + 1 < map.reach()) {
      EXPECT_TRUE(map.locationsList.contains(p->number + 1)) << "above page " << p->number;
    }
    if (below == 0 && p->number > 0) {
      EXPECT_TRUE(map.locationsList.contains(p->number - 1)) << "below page " << p->number;
    }
    // Neighbours meet joint to joint, whichever of them was made from the other.
    if (auto up = map.locationsList.find(p->number + 1); up != map.locationsList.end() && up->second) {
      const Vec2 top = p->nextLocationConnector->transform.position();
      const Vec2 bottom = up->second->previousLocationConnector->transform.position();
      EXPECT_NEAR(Vec2::Distance(top, bottom), 0, 1e-3f) << "pages " << p->number << " and " << p->number + 1;
    }
  }
}

TEST_F(MapSceneTest, ShowsThePageOfTheCurrentLevelWithItsButtonAboveTheViewCentre) {
  StartGame(20);
  // Level 20 sits on the second page; the view centres 3.5 units above the button of level 21.
  EXPECT_TRUE(Map().locationsList.contains(1));
  LevelButton* next = Button(21);
  ASSERT_NE(next, nullptr);
  // The height is measured from the button of level 21, the one after the current level, not from
  // level 20.
  EXPECT_NEAR(MapCamera().transform().position().y, next->transform().position().y + 3.5f, 1e-3f);
  EXPECT_EQ(engine::Camera::main(), &MapCamera());
  ExpectPagesAroundTheView(Map());
}

TEST_F(MapSceneTest, BackOnTheMapTheViewIsOnTheLevelJustPlayed) {
  StartGame(30);
  Level::LoadLevel(3);
  ASSERT_TRUE(hp.RunUntil([] { return !LevelMap::main()->shown() && Panel::uiAnimation() == 0; }, 600));
  ASSERT_TRUE(
      hp.RunUntil([] { return UIAssistant::main()->currentPage == "TargetPanel" && Panel::uiAnimation() == 0; }, 600));
  UIAssistant::main()->ShowPage("LevelList");
  ASSERT_TRUE(hp.RunUntil([] { return MapReady(); }, 120));
  hp.Run(2);
  ASSERT_NE(Button(4), nullptr);
  EXPECT_NEAR(MapCamera().transform().position().y, Button(4)->transform().position().y + 3.5f, 1e-3f);
}

// A wide window shows the same stretch of road as an upright 9 x 16 screen, the map in the
// middle, rather than the few buttons that its width would leave room for.
TEST_F(MapSceneTest, ALandscapeViewShowsAsManyButtonsAsAnUprightOne) {
  auto buttonsOnScreen = [] {
    int count = 0;
    for (const LevelButton* button : engine::Scene::FindAll<LevelButton>()) {
      const engine::Vec2 at = OnScreen(button->object());
      count += at.y > 0 && at.y < static_cast<float>(engine::Screen::height()) ? 1 : 0;
    }
    return count;
  };
  StartGame(20);
  const int upright = buttonsOnScreen();
  EXPECT_GE(upright, 10);
  engine::Screen::SetSize(1280, 720);
  StartGame(20);
  EXPECT_NEAR(MapCamera().orthographicSize, 1024.0f * 16 / 9 * 0.5f / 100, 1e-4f);
  EXPECT_EQ(buttonsOnScreen(), upright);
  for (int level : {20, 21}) {
    const engine::Vec2 at = OnScreen(Button(level)->object());
    EXPECT_TRUE(at.y > 0 && at.y < 720) << level << " at " << at.y;
  }
}

TEST_F(MapSceneTest, PagesComeAndGoAsTheMapScrolls) {
  StartGame(26);
  ASSERT_EQ(Map().reach(), 5);
  // The pages are checked after each step, not just at the end, so a page that is made too late or
  // dropped too early on the way is caught. Negative amounts carry the view up to page 4, positive
  // ones back down to page 0.
  for (int step = 0; step < 40; ++step) {
    Scroll(-300, 1);
    ExpectPagesAroundTheView(Map());
  }
  EXPECT_EQ(LivePages().back(), 4);
  // The far end must have been let go as well: pages are removed when they leave the view, not
  // merely added.
  EXPECT_FALSE(Map().locationsList.contains(0));
  for (int step = 0; step < 40; ++step) {
    Scroll(300, 1);
    ExpectPagesAroundTheView(Map());
  }
  EXPECT_EQ(LivePages().front(), 0);
  EXPECT_FALSE(Map().locationsList.contains(4));
}

TEST_F(MapSceneTest, HidingTheMapRemovesEveryPageAndGivesTheBoardItsCamera) {
  StartGame(3);
  UIAssistant::main()->ShowPage("Loading", true);
  hp.Run(3);
  EXPECT_FALSE(Map().shown());
  EXPECT_TRUE(Map().locationsList.empty());
  EXPECT_TRUE(engine::Scene::FindAll<MapLocation>().empty());
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->object().name, "Main Camera");
}

TEST_F(MapSceneTest, HiddenAndShownInOneFrameTheMapBuildsItsPagesAgain) {
  StartGame(3);
  // No frame runs between the two calls, so pages that Hide has only marked for removal would
  // still be in the scene when Show builds new ones.
  Map().Hide();
  Map().Show();
  hp.Run(3);
  ASSERT_FALSE(LivePages().empty());
  EXPECT_EQ(LivePages().front(), 0);
  EXPECT_NE(Button(3), nullptr);
  ExpectPagesAroundTheView(Map());
}

// Scrolled to the top: the last page the progress allows carries the marker, its top joint
// rests on the top of the screen, and no page above it is ever made.
TEST_F(MapSceneTest, ReachAndComingSoonMarkerFollowTheCurrentLevel) {
  struct Case {
    int currentLevel, reach;
  } cases[] = {{1, 3}, {13, 4}, {26, 5}, {40, 5 /* the 60-level pack ends on page 4 */}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    StartGame(c.currentLevel);
    EXPECT_EQ(Map().reach(), c.reach);
    ScrollToTop();
    ASSERT_FALSE(LivePages().empty());
    EXPECT_EQ(LivePages().back(), c.reach - 1);
    EXPECT_NEAR(JointHeight(c.reach - 1, true), static_cast<float>(engine::Screen::height()), 0.5f);
    std::vector<engine::Object*> markers;
    for (MapLocation* page : engine::Scene::FindAll<MapLocation>())
      if (engine::Object* m = page->transform().Find("ComingSoonSign")) markers.push_back(m);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->transform.parent()->Get<MapLocation>()->number, c.reach - 1);
    engine::Runtime::Shutdown();
  }
}

TEST_F(MapSceneTest, TheLastPageEndsWithTheLastLevelAndCarriesTheMarker) {
  StartGame(60);
  ScrollToTop();
  ASSERT_EQ(LivePages().back(), 4);
  MapLocation* last = Map().locationsList.at(4).get();
  EXPECT_EQ(last->object().GetAllInChildren<LevelButton>().size(), 60u - 52u);
  EXPECT_NE(last->transform().Find("ComingSoonSign"), nullptr);
}

TEST_F(MapSceneTest, ASmallPackReachesOnlyItsOwnPage) {
  while (Level::all().size() > 5) Level::all().erase(std::prev(Level::all().end()));
  StartGame(1);
  EXPECT_EQ(Map().reach(), 1);
  EXPECT_NE(Map().locationsList.at(0)->transform().Find("ComingSoonSign"), nullptr);
  ScrollToTop();
  EXPECT_EQ(LivePages(), std::vector<int>{0});
  EXPECT_NEAR(JointHeight(0, true), static_cast<float>(engine::Screen::height()), 0.5f);
}

TEST_F(MapSceneTest, MapHeldAtTheBottomWithTheFirstJointOnTheScreenEdge) {
  StartGame(1);
  EXPECT_NEAR(JointHeight(0, false), 0, 0.5f);  // already held when shown
  Scroll(-2000, 2);                             // more than a screen a frame is taken as one screen: no page is skipped
  EXPECT_FALSE(LivePages().empty());
  ScrollToBottom();
  EXPECT_NEAR(JointHeight(0, false), 0, 0.5f);
  EXPECT_EQ(Map().inertia, Vec2{});
}

TEST_F(MapSceneTest, AFlickCarriesOnAndSlowsDownUntilItStops) {
  StartGame(14);
  platform::ScriptedInput input(platform::ScriptDevice::Mouse);
  // 10 pixels a frame downwards: the map follows the finger, so the camera rises.
  input.Drag(platform::ScriptPoint::Screen({360, 900}), platform::ScriptPoint::Screen({360, 840}), 6);
  hp.Run(8);
  EXPECT_FALSE(Map().drag);
  const float released = MapCamera().transform().position().y;
  const float lostPerFrame = Map().friction * hp.dt();
  ASSERT_NEAR(Map().inertia.Length(), 10 - lostPerFrame, 1e-3f);
  float last = released;
  int frames = 0;
  while (Map().inertia.Length() > 0 && frames < 1000) {
    const float before = Map().inertia.Length();
    hp.Step();
    ++frames;
    EXPECT_NEAR(before - Map().inertia.Length(), std::min(before, lostPerFrame), 1e-3f);
    EXPECT_GT(MapCamera().transform().position().y, last);
    last = MapCamera().transform().position().y;
  }
  EXPECT_LT(frames, 1000);
  hp.Run(5);
  EXPECT_EQ(MapCamera().transform().position().y, last);
}

TEST_F(MapSceneTest, AFlickStopsAtOnceAtTheEndOfTheMap) {
  StartGame(1);
  platform::ScriptedInput input(platform::ScriptDevice::Mouse);
  input.Drag(platform::ScriptPoint::Screen({360, 500}), platform::ScriptPoint::Screen({360, 740}), 6);
  hp.Run(8);
  EXPECT_EQ(Map().inertia, Vec2{});
  EXPECT_NEAR(JointHeight(0, false), 0, 0.5f);
}

TEST_F(MapSceneTest, TouchDragScrollsByTheFingersMovement) {
  StartGame(14);
  platform::ScriptedInput input(platform::ScriptDevice::Touch);
  const float before = MapCamera().transform().position().y;
  // The finger goes from 900 to 700 in four moves of 50 pixels and is never lifted, so drag stays
  // true and no glide after a release adds to the distance.
  input.Press(platform::ScriptPoint::Screen({300, 900}));
  for (int i = 1; i <= 4; ++i)
    input.At(input.cursor() + i - 1,
             platform::ScriptEvent::Move(platform::ScriptPoint::Screen({300, 900.0f - 50 * i})));
  hp.Run(6);
  // The view is twice orthographicSize units high and fills the screen's height, which gives the
  // units covered by one pixel.
  const float unitsPerPixel = 2 * MapCamera().orthographicSize / static_cast<float>(engine::Screen::height());
  EXPECT_NEAR(MapCamera().transform().position().y - before, 200 * unitsPerPixel, 1e-3f);
  EXPECT_TRUE(Map().drag);
}

TEST_F(MapSceneTest, APageWithoutButtonsSaysSoAndGetsNone) {
  StartGame(1);
  // The object has no children at all, so the search for the buttons' folder must fail; the
  // message has to name the object, and the page must count no levels.
  engine::Object& bare = engine::Scene::Create("BarePage");
  MapLocation& page = bare.Add<MapLocation>();
  engine::Log::Capture log;
  page.CreateButtons();
  EXPECT_TRUE(log.Contains("BarePage': I can't find Buttons folder"));
  EXPECT_EQ(page.GetLevelCount(), 0);
}

}  // namespace
