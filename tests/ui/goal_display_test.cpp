/*
 * Checks the parts of the interface that tell the player about the goal: its sentence, the masks
 * that show or hide children by goal and limit, the colour counters and the line naming what is
 * missing. Two sources feed them: the LevelProfile holds what the level asks and the session state
 * holds what is left to do. Most tests fill both first, build the display on an inactive object
 * and then switch it on, since activation is when these components read their data. Later changes
 * are picked up by a frame, a direct Refresh or another switch off and on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "engine/ui.h"
#include "ui/color_target_bar.h"
#include "ui/goal_counters.h"
#include "ui/missing_goal_text.h"
#include "ui/limitation_mask.h"
#include "ui/mode_mask.h"
#include "ui/target_description_display.h"

using namespace engine;
using display_test::DisplayTest;

namespace {

// One goal and limit with the sentence expected for them. The board itself is the same for every
// row and is built in the test body.
struct DescriptionCase {
  const char* name;
  FieldTarget target;
  Limitation limitation;
  const char* text;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class Description : public ::testing::TestWithParam<DescriptionCase> {};

// A 4 x 3 board with one cell cut out: what each goal asks is counted from its record.
TEST_P(Description, EachGoalHasItsOwnSentenceWithItsNumbers) {
  // Every kind of blocker is on the board at once, so a goal that counted the wrong layer would
  // give a different number. Of the 4 x 3 = 12 cells one is cut out, which leaves 11.
  const DescriptionCase& c = GetParam();
  LevelProfile level;
  level.width = 4;
  level.height = 3;
  level.SetCell(3, 2, false);
  level.SetJelly(3, 2, 1);  // outside the board: not counted
  // The score sentence asks for the third star's 3200, so the first star's value differs to show
  // which one was used.
  level.firstStarScore = 1500;
  level.thirdStarScore = 3200;
  level.target = c.target;
  level.limitation = c.limitation;
  level.moveCount = 20;
  // Written as minutes and seconds: 65 is 1:05.
  level.duration = 65;
  for (int x = 0; x < 3; ++x) level.SetJelly(x, 0, 1);
  // Codes 1 and 3 count as crates, which makes 2. The weed and chest codes placed below are left
  // out of that number.
  level.SetBlock(0, 1, 1);
  level.SetBlock(1, 1, 3);
  level.SetBlock(2, 1, 4);  // weed
  level.SetBlock(3, 1, 7);  // a chest on a cell with a chip code holds nothing: one to open
  level.SetChip(3, 1, -1);
  level.SetBlock(0, 2, 8);  // a chest holding a chip
  // Wood is counted by cell and not by its value: this 2 still gives "Clear 1 wood".
  level.SetWood(1, 2, 2);
  // One of the 11 cells is gold from the start, so the sentence asks for the other 10.
  level.SetWeedGold(2, 2, 1);
  level.targetSugarDropsCount = 3;
  // The index is the colour label: 0 reads as red, 2 as blue and 4 as purple. Labels left at zero
  // are not mentioned.
  level.countOfEachTargetCount[0] = 15;
  level.countOfEachTargetCount[2] = 10;
  level.countOfEachTargetCount[4] = 1;
  EXPECT_EQ(TargetDescriptionDisplay::Describe(&level), c.text);
}

// The last argument names each generated test after its row, so row names must be unique and made
// of characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Description,
    ::testing::Values(
        DescriptionCase{"Score", FieldTarget::None, Limitation::Moves, "Reach 3200 points in 20 moves."},
        DescriptionCase{"Jelly", FieldTarget::Jelly, Limitation::Time, "Clear 3 jelly in 1:05."},
        DescriptionCase{"Crates", FieldTarget::Block, Limitation::Moves, "Break 2 crates in 20 moves."},
        DescriptionCase{"Colours", FieldTarget::Color, Limitation::Moves,
                        "Destroy 15 red, 10 blue and 1 purple in 20 moves."},
        DescriptionCase{"Sugar", FieldTarget::SugarDrop, Limitation::Moves, "Collect 3 sugar chips in 20 moves."},
        DescriptionCase{"Wood", FieldTarget::Wood, Limitation::Moves, "Clear 1 wood in 20 moves."},
        DescriptionCase{"Gold", FieldTarget::Gold, Limitation::Time, "Turn 10 cells gold in 1:05."},
        DescriptionCase{"Weed", FieldTarget::Weed, Limitation::Moves, "Clear 1 weed in 20 moves."},
        DescriptionCase{"Chests", FieldTarget::Chest, Limitation::Moves, "Open 1 chest in 20 moves."}),
    [](const auto& row) { return std::string(row.param.name); });

class GoalDisplayTest : public DisplayTest {};

// The fixture's level sets no size and cuts no cells, so the 81 is the cell count of a default
// LevelProfile. The sentence is written on activation, which is why the object is switched off and
// on after the level is taken away: the second pass must clear the old sentence, not keep it.
TEST_F(GoalDisplayTest, DescriptionIsWrittenWhenShownAndEmptyWithoutALevel) {
  level.target = FieldTarget::Gold;
  level.moveCount = 20;
  Object& o = Inactive("Description");
  o.Add<Text>().text = "placeholder";
  o.Add<TargetDescriptionDisplay>();
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, "Turn 81 cells gold in 20 moves.");

  LevelProfile::main() = nullptr;
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, "");
}

// One level setup with what each of two masks should do to its children. The goal and the limit
// are judged apart, so a row can show one and hide the other.
struct MaskCase {
  const char* name;
  bool hasLevel;
  FieldTarget target;
  Limitation limitation;
  bool goalShown;   // ModeMask listing Color and Block
  bool limitShown;  // LimitationMask listing Time
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// DisplayTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class Masks : public DisplayTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Masks, ChildrenFollowTheLevelsGoalAndLimit) {
  const MaskCase& c = GetParam();
  level.target = c.target;
  level.limitation = c.limitation;
  // Must come before the masks are switched on, as they look at the level then. With no level both
  // masks hide their children, even though the goal and limit would match.
  if (!c.hasLevel) LevelProfile::main() = nullptr;

  // Built inactive so that visibleMask is filled in before the mask first acts.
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
  // activeSelf is the child's own switch, so this sees what the mask set on the child and not the
  // state of its parent.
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
  // Profile() also runs a frame, which is what makes the live profile available, so it has to come
  // before the item is set.
  UserProfile& profile = Profile();
  profile.SetItem("move", 4);
  LevelProfile::main() = nullptr;
  Object& limit = Inactive("LimitOnly");
  limit.Add<LimitationMask>();
  limit.SetActive(true);
  EXPECT_EQ(profile.GetItem("move"), 4) << "untouched without a level";

  // The mask acts on activation, so it is switched off and on to let it see the level. The 4 move
  // packs then drop to 0.
  LevelProfile::main() = &level;
  limit.SetActive(false);
  limit.SetActive(true);
  EXPECT_EQ(profile.GetItem("move"), 0);
}

// Builds a colour bar with its items and counters, and reads them back by colour index.
class ColorBarTest : public DisplayTest {
 protected:
  // Six items with a counter label each, under a bar that may carry a goal mask.
  ColorTargetBar& MakeBar(std::vector<FieldTarget>* mask) {
    // The bar stays off until its lists are filled. A null mask leaves ModeMask out, so nothing
    // ties the bar to a goal.
    Object& o = Inactive("ColorTargetBar");
    if (mask) o.Add<ModeMask>().visibleMask = *mask;
    auto& bar = o.Add<ColorTargetBar>();
    // The two lists run in parallel: entry n of items and entry n of counters belong to colour n.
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
  // Set before the bar is switched on, because the counts it first sees become the totals. The
  // state holds what is left, so collected is the total minus the current count.
  session->state.countOfEachTargetCount = {10, 0, 4, 0, 0, 0};
  std::vector<FieldTarget> colourLevels{FieldTarget::Color};
  ColorTargetBar& bar = MakeBar(&colourLevels);
  ASSERT_TRUE(bar.active);

  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "0/10");
  EXPECT_EQ(Counter(bar, 1), "0/0");
  EXPECT_TRUE(ItemShown(bar, 0));
  EXPECT_FALSE(ItemShown(bar, 1)) << "nothing to collect in that colour";

  // 7 of the first 10 are left, so 10 - 7 = 3 are collected and the label reads 3/10.
  session->state.countOfEachTargetCount[0] = 7;
  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "3/10");
  EXPECT_EQ(Counter(bar, 2), "0/4");

  // At zero left the label reaches 10/10 and the item hides, while colour 2 with 4 still to go
  // stays visible.
  session->state.countOfEachTargetCount[0] = 0;
  hp.Step();
  EXPECT_EQ(Counter(bar, 0), "10/10");
  EXPECT_FALSE(ItemShown(bar, 0));
  EXPECT_TRUE(ItemShown(bar, 2));
}

TEST_F(ColorBarTest, AnotherGoalHidesTheItemsAndStopsCounting) {
  level.target = FieldTarget::Jelly;
  // Ten are left in colour 0, so a bar that ignored the goal would write 0/10. The empty label
  // shows that no count was written.
  session->state.countOfEachTargetCount = {10, 0, 0, 0, 0, 0};
  std::vector<FieldTarget> colourLevels{FieldTarget::Color};
  ColorTargetBar& bar = MakeBar(&colourLevels);
  hp.Step();
  EXPECT_FALSE(bar.active);
  EXPECT_FALSE(ItemShown(bar, 0));
  EXPECT_EQ(Counter(bar, 0), "");
}

// With no mask the bar counts even though the level's goal is not colours.
TEST_F(ColorBarTest, WithoutAGoalMaskItCountsAsAuthored) {
  level.target = FieldTarget::None;
  session->state.countOfEachTargetCount = {0, 5, 0, 0, 0, 0};
  ColorTargetBar& bar = MakeBar(nullptr);
  hp.Step();
  EXPECT_TRUE(bar.active);
  EXPECT_EQ(Counter(bar, 1), "0/5");
}

}  // namespace

namespace {

// The header's goal row: a picture and a count for each colour still asked for, a tick for
// one collected, the rest of the slots hidden and the ones shown centred.
TEST_F(GoalDisplayTest, TheHeaderShowsEachColourWithItsLiveCount) {
  // The level counts by label and the session by the colour in play, with colorMask mapping one to
  // the other. Label 1 maps to 5, so its 4 sit at session index 5; label 3 maps to itself with 2.
  // The slots follow the colour in play, not the label: 3 (yellow) comes before 5 (orange).
  level.target = FieldTarget::Color;
  level.countOfEachTargetCount[1] = 4;  // label 1
  level.countOfEachTargetCount[3] = 2;  // label 3
  session->state.colorMask = {0, 5, 2, 3, 4, 1};  // label 1 is orange in this play
  session->state.countOfEachTargetCount = {0, 0, 0, 2, 0, 4};
  Object& row = Inactive("Goals");
  auto& counters = row.Add<GoalCounters>();
  // Three slots for two colours, so one is left over and must be hidden.
  for (int i = 0; i < 3; ++i) {
    Object& slot = Scene::Create("Goal" + std::to_string(i), &row);
    slot.Add<RectTransform>();
    Scene::Create("Icon", &slot).Add<Image>();
    Scene::Create("Count", &slot).Add<Text>();
    counters.slots.emplace_back(&slot);
  }
  auto icon = [&](int i) { return counters.slots[static_cast<size_t>(i)]->GetInChildren<Image>()->sprite.name; };
  auto count = [&](int i) { return counters.slots[static_cast<size_t>(i)]->GetInChildren<Text>()->text; };
  row.SetActive(true);
  EXPECT_EQ(icon(0), "ChipYellow");
  EXPECT_EQ(count(0), "2");
  EXPECT_EQ(icon(1), "ChipOrange");
  EXPECT_EQ(count(1), "4");
  EXPECT_FALSE(counters.slots[2]->activeSelf());
  // Two slots centred around zero lie half a spacing to either side, so the first is at -spacing /
  // 2. Each slot is also made one spacing wide.
  EXPECT_FLOAT_EQ(counters.slots[0]->Get<RectTransform>()->anchoredPosition.x, -counters.spacing / 2);
  EXPECT_FLOAT_EQ(counters.slots[1]->Get<RectTransform>()->sizeDelta.x, counters.spacing);

  // Below zero counts as collected, so the slot shows the tick and not a negative number. Refresh
  // is called directly, so no frame is needed for the new counts.
  session->state.countOfEachTargetCount[3] = -1;  // more than asked
  session->state.countOfEachTargetCount[5] = 1;
  counters.Refresh();
  EXPECT_EQ(count(0), "\u2713");
  EXPECT_EQ(count(1), "1");
}

// The offer and the loss page name what is still missing, and keep their own words while
// nothing is.
TEST_F(GoalDisplayTest, TheMissingLineNamesWhatTheGoalStillLacks) {
  level.target = FieldTarget::None;
  // The third star needs 3000, so 3000 - 1800 = 1200 points are missing.
  session->state.score = 1800;
  Object& o = Inactive("Missing");
  o.Add<Text>().text = "So close - try again?";
  o.Add<MissingGoalText>();
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, "Still missing: 1200 points");

  level.target = FieldTarget::Color;
  level.countOfEachTargetCount[0] = 5;
  level.countOfEachTargetCount[2] = 3;
  level.countOfEachTargetCount[4] = 3;
  // Here each label maps to its own colour. Label 4 was asked for, but its live count is 0, so the
  // sentence leaves it out.
  session->state.colorMask = {0, 1, 2, 3, 4, 5};
  session->state.countOfEachTargetCount = {1, 0, 2, 0, 0, 0};
  EXPECT_EQ(MissingGoalText::Describe("Still missing: "), "Still missing: 1 red and 2 blue");

  // The text was overwritten by the first activation. With nothing missing, the second must bring
  // back the words the object was authored with.
  session->state.countOfEachTargetCount = {0, 0, 0, 0, 0, 0};
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(o.Get<Text>()->text, "So close - try again?");
}

}  // namespace
