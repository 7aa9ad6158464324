#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "engine/ui.h"
#include "ui/color_target_bar.h"
#include "ui/limitation_mask.h"
#include "ui/mode_mask.h"
#include "ui/target_description_display.h"

using namespace engine;
using display_test::DisplayTest;

namespace {

struct DescriptionCase {
  const char* name;
  FieldTarget target;
  Limitation limitation;
  const char* text;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, GoalThenLimit) {
  const DescriptionCase& c = GetParam();
  LevelProfile level;
  level.firstStarScore = 1500;
  level.target = c.target;
  level.limitation = c.limitation;
  level.moveCount = 20;
  level.duration = 65;
  EXPECT_EQ(TargetDescriptionDisplay::Describe(&level), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Description,
    ::testing::Values(
        DescriptionCase{"Score", FieldTarget::None, Limitation::Moves,
                        "You need to reach 1500 points. You have only 20 moves to accomplish this."},
        DescriptionCase{"Jelly", FieldTarget::Jelly, Limitation::Time,
                        "You need to destroy all jellies in this level. You have only 1:05 of time to accomplish this."},
        DescriptionCase{"Block", FieldTarget::Block, Limitation::Moves,
                        "You need to destroy all chocolate blocks in this level. You have only 20 moves to accomplish "
                        "this."},
        DescriptionCase{"Color", FieldTarget::Color, Limitation::Moves,
                        "You need to destroy a certain number of chips of a certain color. You have only 20 moves to "
                        "accomplish this."},
        DescriptionCase{"Sugar", FieldTarget::SugarDrop, Limitation::Moves,
                        "You need to drop all arcon chips. You have only 20 moves to accomplish this."},
        DescriptionCase{"GoldHasNoSentence", FieldTarget::Gold, Limitation::Moves,
                        " You have only 20 moves to accomplish this."}),
    [](const auto& row) { return std::string(row.param.name); });

class GoalDisplayTest : public DisplayTest {};

TEST_F(GoalDisplayTest, DescriptionIsWrittenWhenShownAndEmptyWithoutALevel) {
  level.target = FieldTarget::Gold;
  level.moveCount = 20;
  Object& o = Inactive("Description");
  o.Add<Text>().text = "placeholder";
  o.Add<TargetDescriptionDisplay>();
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, " You have only 20 moves to accomplish this.");

  LevelProfile::main = nullptr;
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, "");
}

struct MaskCase {
  const char* name;
  bool hasLevel;
  FieldTarget target;
  Limitation limitation;
  bool goalShown;   // ModeMask listing Color and Block
  bool limitShown;  // LimitationMask listing Time
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class Masks : public DisplayTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Masks, ChildrenFollowTheLevelsGoalAndLimit) {
  const MaskCase& c = GetParam();
  level.target = c.target;
  level.limitation = c.limitation;
  if (!c.hasLevel) LevelProfile::main = nullptr;

  Object& goal = Inactive("GoalOnly");
  goal.Add<ModeMask>().visibleMask = {FieldTarget::Color, FieldTarget::Block};
  Object& goalChild = Scene::Create("Counters", &goal);
  Object& limit = Inactive("LimitOnly");
  limit.Add<LimitationMask>().visibleMask = {Limitation::Time};
  Object& limitChild = Scene::Create("Clock", &limit);
  Object& limitOther = Scene::Create("ClockLabel", &limit);
  limitOther.SetActive(!c.limitShown);  // set to the opposite, so the mask must act

  goal.SetActive(true);
  limit.SetActive(true);
  EXPECT_EQ(goalChild.activeSelf(), c.goalShown);
  EXPECT_EQ(limitChild.activeSelf(), c.limitShown);
  EXPECT_EQ(limitOther.activeSelf(), c.limitShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Masks,
    ::testing::Values(MaskCase{"ColorOnTime", true, FieldTarget::Color, Limitation::Time, true, true},
                      MaskCase{"BlockOnMoves", true, FieldTarget::Block, Limitation::Moves, true, false},
                      MaskCase{"ScoreOnTime", true, FieldTarget::None, Limitation::Time, false, true},
                      MaskCase{"GoldOnMoves", true, FieldTarget::Gold, Limitation::Moves, false, false},
                      MaskCase{"NoLevel", false, FieldTarget::Color, Limitation::Time, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GoalDisplayTest, LimitMaskDropsUnspentMovePacksOnlyInALevel) {
  UserProfile& profile = Profile();
  profile.SetItem("move", 4);
  LevelProfile::main = nullptr;
  Object& limit = Inactive("LimitOnly");
  limit.Add<LimitationMask>();
  limit.SetActive(true);
  EXPECT_EQ(profile.GetItem("move"), 4) << "untouched without a level";

  LevelProfile::main = &level;
  limit.SetActive(false);
  limit.SetActive(true);
  EXPECT_EQ(profile.GetItem("move"), 0);
}

class ColorBarTest : public DisplayTest {
 protected:
  // Six items with a counter label each, under a bar that may carry a goal mask.
  ColorTargetBar& MakeBar(std::vector<FieldTarget>* mask) {
    Object& o = Inactive("ColorTargetBar");
    if (mask) o.Add<ModeMask>().visibleMask = *mask;
    auto& bar = o.Add<ColorTargetBar>();
    for (int color = 0; color < 6; ++color) {
      Object& item = Scene::Create("Item", &o);
      Object& label = Scene::Create("Count", &item);
      bar.items.push_back(&item);
      bar.counters.push_back(&label.Add<Text>());
    }
    o.SetActive(true);
    return bar;
  }
  std::string Counter(const ColorTargetBar& bar, int color) { return bar.counters[static_cast<size_t>(color)]->text; }
  bool ItemShown(const ColorTargetBar& bar, int color) { return bar.items[static_cast<size_t>(color)]->activeSelf(); }
};

TEST_F(ColorBarTest, CountsWhatWasCollectedSinceItFirstShowed) {
  level.target = FieldTarget::Color;
  session->countOfEachTargetCount = {10, 0, 4, 0, 0, 0};
  std::vector<FieldTarget> colourLevels{FieldTarget::Color};
  ColorTargetBar& bar = MakeBar(&colourLevels);
  ASSERT_TRUE(bar.active);

  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "0/10");
  EXPECT_EQ(Counter(bar, 1), "0/0");
  EXPECT_TRUE(ItemShown(bar, 0));
  EXPECT_FALSE(ItemShown(bar, 1)) << "nothing to collect in that colour";

  session->countOfEachTargetCount[0] = 7;
  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "3/10");
  EXPECT_EQ(Counter(bar, 2), "0/4");

  session->countOfEachTargetCount[0] = 0;
  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "10/10");
  EXPECT_FALSE(ItemShown(bar, 0));
  EXPECT_TRUE(ItemShown(bar, 2));
}

TEST_F(ColorBarTest, AnotherGoalHidesTheItemsAndStopsCounting) {
  level.target = FieldTarget::Jelly;
  session->countOfEachTargetCount = {10, 0, 0, 0, 0, 0};
  std::vector<FieldTarget> colourLevels{FieldTarget::Color};
  ColorTargetBar& bar = MakeBar(&colourLevels);
  hp.Step();
  EXPECT_FALSE(bar.active);
  EXPECT_FALSE(ItemShown(bar, 0));
  EXPECT_EQ(Counter(bar, 0), "");
}

TEST_F(ColorBarTest, WithoutAGoalMaskItCountsAsAuthored) {
  level.target = FieldTarget::None;
  session->countOfEachTargetCount = {0, 5, 0, 0, 0, 0};
  ColorTargetBar& bar = MakeBar(nullptr);
  hp.Step();
  EXPECT_TRUE(bar.active);
  EXPECT_EQ(Counter(bar, 1), "0/5");
}

}  // namespace
