// Level buttons show the player's progress (numbers, stars, the current-level marker, the
// locked look) and a quick tap on an open one starts its level; nothing else does.
#include <gtest/gtest.h>

#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "map/star_level_button.h"
#include "map_fixture.h"

namespace {

using platform::ScriptPoint;

// Adds to the map scene the means to read a button's whole appearance as a few flags and to aim a
// tap at it.
class LevelButtonTest : public MapSceneTest {
 protected:
  // Best scores of 0, 1, 2 and 3 stars for levels 1 to 4 (the thresholds are strict).
  std::map<int, int> Scores() const {
    // Level 1 gets exactly its first threshold and so earns no star, while level 3 gets one point
    // more than its second threshold and earns two. The array has one entry per level, so the loop
    // bound and its length go together.
    std::map<int, int> s;
    for (int level = 1; level <= 4; ++level) {
      const LevelProfile& r = Level::all().at(level);
      const int scores[] = {r.firstStarScore, r.firstStarScore + 1, r.secondStarScore + 1, r.thirdStarScore + 1};
      s[level] = scores[level - 1];
    }
    return s;
  }

  // The point is fixed when this is called, through the map camera as it stands then, so call it
  // after StartGame and again once the map has scrolled.
  static ScriptPoint At(const LevelButton& b) { return ScriptPoint::Screen(OnScreen(b.object())); }

  static bool Shown(const engine::Text* t) { return t && t->isActiveAndEnabled(); }

  // LookOf fills these by position, so a change of order here has to be made there too.
  struct Look {
    bool locked, number, stars, marker, idle;
  };
  // The number flag needs the right text as well as a visible label, so a button showing another
  // level's number reads as having none.
  static Look LookOf(const LevelButton& b) {
    return {b.background->sprite == b.lockedSprite,
            Shown(b.levelNumber.get()) && b.levelNumber->text == std::to_string(b.level),
            b.stars->object().activeInHierarchy(), b.targetObj->activeInHierarchy(), b.anim->IsPlaying()};
  }
};

TEST_F(LevelButtonTest, ProgressShowsOnTheButtons) {
  StartGame(7, Scores());
  for (int level = 1; level <= 13; ++level) {
    SCOPED_TRACE(level);
    LevelButton* b = Button(level);
    ASSERT_NE(b, nullptr);
    const Look look = LookOf(*b);
    EXPECT_EQ(look.locked, level > 7);
    EXPECT_EQ(look.number, level <= 7);
    EXPECT_EQ(Shown(b->levelNumberShadow.get()), level <= 7);
    // The stars group is on for every open level, even one without a score; how many were won
    // shows only in the sprite, checked below.
    EXPECT_EQ(look.stars, level <= 7);
    EXPECT_EQ(look.marker, level == 7);
    EXPECT_EQ(look.idle, level == 7);
  }
  // Indexed by stars won: level 1 has none and so no sprite name, level 4 has three.
  const char* pictures[] = {"", "ScoreStarsOne", "ScoreStarsTwo", "ScoreStarsThree"};
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(Button(level)->stars->srenderer->sprite.name, pictures[level - 1]) << level;
}

TEST_F(LevelButtonTest, AWonLevelOpensTheNextOneWhenTheListShowsAgain) {
  StartGame(7);
  UIAssistant::main()->ShowPage("Store", true);
  hp.Run(3);
  // Progress is written straight into the live profile while the Store page is up, so the buttons
  // can only pick it up when the level list comes back.
  ProfileAssistant::main()->localProfile->currentLevel = 8;
  ProfileAssistant::main()->localProfile->SetScore(7, Level::all().at(7).secondStarScore + 1);
  UIAssistant::main()->ShowPage("LevelList", true);
  hp.Run(3);
  const Look seven = LookOf(*Button(7));
  EXPECT_FALSE(seven.marker);
  EXPECT_FALSE(seven.idle);
  EXPECT_EQ(Button(7)->stars->srenderer->sprite.name, "ScoreStarsTwo");
  const Look eight = LookOf(*Button(8));
  EXPECT_FALSE(eight.locked);
  EXPECT_TRUE(eight.number);
  EXPECT_TRUE(eight.stars);
  // Level 8 has no score yet: its stars group is active but holds no picture.
  EXPECT_FALSE(Button(8)->stars->srenderer->sprite);
  EXPECT_TRUE(eight.marker);
  EXPECT_TRUE(Button(9)->IsLocked());
}

TEST_F(LevelButtonTest, AQuickTapOnAnOpenLevelStartsItWithItsPagesBackground) {
  StartGame(7);
  platform::ScriptedInput input(platform::ScriptDevice::Mouse);
  input.Tap(At(*Button(3)));
  hp.Run(3);
  ASSERT_NE(LevelProfile::main(), nullptr);
  EXPECT_EQ(LevelProfile::main()->level, 3);
  // SetUp clears the background, so this name cannot be left over from an earlier test.
  EXPECT_EQ(FieldBackground::background().name, "BoardBackgroundMeadow");
  EXPECT_TRUE(hp.RunUntil([] { return !LevelMap::main()->shown(); }, 120));
}

TEST_F(LevelButtonTest, ATouchTapStartsTheLevelToo) {
  StartGame(7);
  platform::ScriptedInput input(platform::ScriptDevice::Touch);
  input.Tap(At(*Button(5)));
  hp.Run(3);
  ASSERT_NE(LevelProfile::main(), nullptr);
  EXPECT_EQ(LevelProfile::main()->level, 5);
}

TEST_F(LevelButtonTest, ALockedLevelOnlyTakesTheBackground) {
  StartGame(7);
  platform::ScriptedInput input(platform::ScriptDevice::Mouse);
  input.Tap(At(*Button(8)));
  hp.Run(3);
  EXPECT_EQ(LevelProfile::main(), nullptr);
  // The locked button still sets its page's background, the same one as for level 3, though no
  // level is chosen and the list stays open.
  EXPECT_EQ(FieldBackground::background().name, "BoardBackgroundMeadow");
  EXPECT_EQ(UIAssistant::main()->currentPage, "LevelList");
}

TEST_F(LevelButtonTest, ALongPressADragOrAPressOnTheInterfaceStartsNothing) {
  StartGame(7);
  // A place in the fixture's 720 by 1280 screen; another screen size or store button position
  // needs another point.
  const ScriptPoint storeButton = ScriptPoint::Screen({646, 1210});
  struct Case {
    const char* what;
    bool scrolls;
    void (*script)(platform::ScriptedInput&, ScriptPoint button, ScriptPoint store);
  } cases[] = {
      {"a press held half a second", false,
       [](platform::ScriptedInput& in, ScriptPoint p, ScriptPoint) { in.Press(p).Wait(30).Release(p); }},
      {"a drag onto the button", true,
       [](platform::ScriptedInput& in, ScriptPoint p, ScriptPoint) {
         // Covers 120 pixels in 4 steps, 30 at a time, and lets go right on the button, so where
         // the release lands cannot be what rules it out.
         in.Drag(ScriptPoint::Screen({p.value.x, p.value.y + 120}), p, 4);
       }},
      {"a press on the store button released over the level", false,
       [](platform::ScriptedInput& in, ScriptPoint p, ScriptPoint store) { in.Press(store).Release(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScriptedInput input(platform::ScriptDevice::Mouse);
    // All cases share one running game. Speed left over from the drag would go on moving the
    // camera and fail the next case, which expects it to stand still.
    Map().inertia = {};
    const float camera = MapCamera().transform().position().y;
    c.script(input, At(*Button(4)), storeButton);
    // The button is looked up anew for each case because the drag has moved it on the screen. The
    // 40 frames outlast the longest script, a press held for 30.
    hp.Run(40);
    EXPECT_EQ(LevelProfile::main(), nullptr);
    EXPECT_EQ(MapCamera().transform().position().y != camera, c.scrolls);
    EXPECT_EQ(UIAssistant::main()->currentPage, "LevelList");
  }
}

TEST_F(LevelButtonTest, ThePlayButtonStartsTheSelectedLevelOnceThePanelsAreStill) {
  StartGame(7);
  engine::Object& holder = engine::Scene::Create("Play");
  auto& button = holder.Add<engine::Button>();
  holder.Add<StarLevelButton>();
  LevelProfile::main() = &Level::all().at(2);
  // A nonzero count stands for panels still moving: the press must leave the list open. With the
  // count back at zero, the same press leaves it.
  Panel::uiAnimation() = 1;
  button.Press();
  hp.Run(2);
  EXPECT_EQ(UIAssistant::main()->currentPage, "LevelList");
  Panel::uiAnimation() = 0;
  button.Press();
  hp.Run(2);
  EXPECT_NE(UIAssistant::main()->currentPage, "LevelList");
}

}  // namespace
