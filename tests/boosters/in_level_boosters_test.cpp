/*
 * Plays the boosters of the board's page in the running game scene. A test builds a level record,
 * starts it with Play, presses a booster's button to turn its mode on, then taps or drags on a
 * cell and waits for the mode to end and the board to rest. Record rows count from the top and
 * board cells from the bottom: on a board 5 high, record (2, 4) is cell (2, 0). An item is spent
 * when the booster acts, not when its button is pressed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockers/jelly.h"
#include "board/block_interface.h"
#include "booster_game_fixture.h"
#include "boosters/booster_switch.h"

namespace {

using boosters_test::Board;
using boosters_test::BoosterGameTest;

class InLevelBoosterTest : public BoosterGameTest {};

// Whether the colour grid has a run of three through (x, y).
bool RunThrough(const Field& f, int x, int y) {
  const int id = f.GetChip(x, y);
  // GetCell is asked first, so a missing cell ends the run without its chip being read.
  auto same = [&](int cx, int cy) { return f.GetCell(cx, cy) && f.GetChip(cx, cy) == id; };
  auto run = [&](int dx, int dy) {
    // The cell itself counts once and each direction adds to it: one match on either side gives 1
    // + 1 + 1 = 3.
    int n = 1;
    for (int k = 1; same(x + k * dx, y + k * dy); ++k) ++n;
    for (int k = 1; same(x - k * dx, y - k * dy); ++k) ++n;
    return n;
  };
  // A negative id is no colour; without this test, neighbours sharing it would pass as a run.
  return id >= 0 && (run(1, 0) >= 3 || run(0, 1) >= 3);
}

TEST_F(InLevelBoosterTest, WithNoneLeftTheButtonOpensItsShopPage) {
  Play(Board(5, 5));
  const std::vector<std::pair<const char*, const char*>> shops{
      {"Spoon", "BoosterShop2"}, {"Finger", "BoosterShop1"}, {"Shaker", "BoosterShop3"}, {"Hand", "BoosterShop3"}};
  for (const auto& [name, shop] : shops) {
    BoosterButton& button = Button(name);
    // The button opens the shop only when the count is zero, so any items the profile holds are
    // taken away first.
    Profile()[button.boosterItemId] = 0;
    Press(button);
    hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 120);
    EXPECT_EQ(UIAssistant::main()->currentPage, shop) << name;
    EXPECT_FALSE(ModeOn(button)) << name;
    ASSERT_TRUE(hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 120));
    // Back to the board's page, so the next button is pressed from the same starting point.
    UIAssistant::main()->ShowPage("Field");
    ASSERT_TRUE(hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 120));
  }
}

TEST_F(InLevelBoosterTest, SpoonScoopsTheTappedChipHitsItsJellyAndEndsByItself) {
  LevelProfile level = Board(5, 5);
  level.target = FieldTarget::Jelly;
  level.SetJelly(2, 4, 1);  // bottom row, middle
  level.SetJelly(4, 0, 1);  // top right, so the goal stays open
  Play(std::move(level));
  ASSERT_EQ(engine::Scene::FindAll<Jelly>().size(), 2u);
  BoosterButton& spoon = Button("Spoon");
  // Held as a Ref, so the test can see later that this very chip is gone, even if another has
  // taken its cell.
  engine::Ref<Chip> scooped = ChipAt(2, 0);
  ASSERT_TRUE(scooped);
  Press(spoon);
  ASSERT_TRUE(ModeOn(spoon));
  EXPECT_FALSE(ControlAssistant::main()->enabled()) << "no swaps while the spoon waits";
  hp.Run(10);
  Tap(2, 0);
  hp.Run(20);
  ASSERT_GT(Panel::uiAnimation(), 0) << "page switches wait while it scoops";
  // Neither the spoon's own button nor another booster's may end the mode once a cell is chosen,
  // though before that a second press cancels it.
  Press(spoon);
  Press(Button("Finger"));
  EXPECT_TRUE(ModeOn(spoon)) << "a spoon that has its cell is not cut off";
  UntilModeEnds(spoon);
  EXPECT_FALSE(scooped);
  ASSERT_EQ(engine::Scene::FindAll<Jelly>().size(), 1u);
  // The jelly left is the one set at record (4, 0): on 5 rows its cell is 4 - 0 = 4 up from the
  // bottom.
  EXPECT_EQ(engine::Scene::FindAll<Jelly>()[0]->cell.get(), Cell::GetCell(4, 4));
  EXPECT_EQ(Item("spoon"), 2);
  // What the spoon held back while it worked must be released: page switches, swaps and the
  // selected booster.
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_TRUE(ControlAssistant::main()->enabled());
  EXPECT_EQ(BoosterButton::boosterSelectedId(), "");
}

TEST_F(InLevelBoosterTest, SpoonIgnoresSugarAndPressingAgainEndsTheModeForFree) {
  LevelProfile level = Board(5, 5);
  level.SetChip(2, 4, 99);
  Play(std::move(level));
  engine::Ref<Chip> sugar = ChipAt(2, 0);
  ASSERT_TRUE(sugar);
  ASSERT_EQ(sugar->chipType, "SugarChip");
  BoosterButton& spoon = Button("Spoon");
  Press(spoon);
  hp.Run(10);
  Tap(2, 0);
  // Long enough for a scoop to have happened if the tap had been accepted.
  hp.Run(120);
  EXPECT_TRUE(ModeOn(spoon)) << "still waiting for a cell it may scoop";
  EXPECT_TRUE(sugar);
  Press(spoon);
  EXPECT_FALSE(ModeOn(spoon));
  EXPECT_EQ(Item("spoon"), 3);
  EXPECT_TRUE(ControlAssistant::main()->enabled());
}

TEST_F(InLevelBoosterTest, FingerOnAStoneFiresTwoLineBlastsFromItsCell) {
  LevelProfile level = Board(5, 5);
  level.SetChip(2, 2, 9);  // a stone in the middle
  Play(std::move(level));
  ASSERT_EQ(ChipAt(2, 2)->chipType, "Block");
  std::vector<engine::Ref<Chip>> lines;
  // Gathers row 2 and column 2 before the blast. Skipping i == 2 in the column keeps the stone
  // from being listed twice, leaving 5 + 4 = 9 pieces, the stone included.
  for (int i = 0; i < 5; ++i) {
    lines.push_back(ChipAt(i, 2));
    if (i != 2) lines.push_back(ChipAt(2, i));
  }
  BoosterButton& finger = Button("Finger");
  Press(finger);
  hp.Run(10);
  Tap(2, 2);
  UntilModeEnds(finger);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_FALSE(lines[i]) << "chip " << i << " of the row and column";
  EXPECT_EQ(Item("finger"), 2);
  EXPECT_TRUE(SessionAssistant::main()->state.isPlaying);
}

TEST_F(InLevelBoosterTest, ShakerMixesAColourBombIntoTheTappedChip) {
  Play(Board(6, 6));
  engine::Ref<Chip> tapped = ChipAt(3, 3);
  const int colour = tapped->id;
  std::vector<engine::Ref<Chip>> same;
  // Collected before the mix, since the chips are gone afterwards. The tapped chip is in the list
  // if it has no power.
  for (Chip* c : engine::Scene::FindAll<Chip>())
    if (c->id == colour && c->powerId == 0) same.push_back(c);
  // With two or more, at least one chip besides the tapped one has to vanish.
  ASSERT_GE(same.size(), 2u);
  BoosterButton& shaker = Button("Shaker");
  Press(shaker);
  hp.Run(10);
  Tap(3, 3);
  UntilModeEnds(shaker);
  for (const auto& c : same) EXPECT_FALSE(c) << "every chip of the tapped colour";
  EXPECT_EQ(Item("shaker"), 2);
}

TEST_F(InLevelBoosterTest, HandSwapsWithoutAMatchAndCostsNoMove) {
  Play(Board(5, 5));
  // A pair on the bottom row whose exchange makes no run, so only the hand can keep it.
  Field& f = *FieldAssistant::CurrentField();
  int x = -1;
  for (int cx = 0; cx + 1 < 5 && x < 0; ++cx) {
    // Each pair is exchanged in the live colour grid, tested, and exchanged back whether it fits
    // or not, so the field is left as it was found. The two colours must differ, and neither cell
    // may end up in a run of three. The loop stops at the first pair that fits.
    std::swap(f.chips(cx, 0), f.chips(cx + 1, 0));
    if (f.GetChip(cx, 0) != f.GetChip(cx + 1, 0) && !RunThrough(f, cx, 0) && !RunThrough(f, cx + 1, 0)) x = cx;
    std::swap(f.chips(cx, 0), f.chips(cx + 1, 0));
  }
  ASSERT_GE(x, 0);
  engine::Ref<Chip> a = ChipAt(x, 0);
  engine::Ref<Chip> b = ChipAt(x + 1, 0);
  const int moves = SessionAssistant::main()->state.movesCount;
  // Set outright, so the count of 2 after one swap does not depend on what a new profile holds.
  Profile()["hand"] = 3;
  BoosterButton& hand = Button("Hand");
  Press(hand);
  hp.Run(10);
  DragTo(x, 0, Side::Right);
  UntilModeEnds(hand);
  EXPECT_EQ(Item("hand"), 2);
  EXPECT_EQ(SessionAssistant::main()->state.movesCount, moves);
  if (a && b) {
    EXPECT_EQ(a->cell(), Cell::GetCell(x + 1, 0));
    EXPECT_EQ(b->cell(), Cell::GetCell(x, 0));
  }
  EXPECT_EQ(UIAssistant::main()->currentPage, "Field");
  DragTo(x, 1, Side::Right);
  Settle();
  EXPECT_EQ(Item("hand"), 2) << "the next drag is an ordinary swap again";
}

// One booster aimed at one target it must refuse. A code of 0 leaves that grid of the record
// untouched.
struct RefusedCase {
  const char* name;
  // The button's object name in the scene; item is the key of the same booster in the profile.
  const char* button;
  const char* item;
  int chipCode;     // the record's chip code at the target, bottom row middle (0: random)
  int blockCode;    // its blocker code
  int powerupCode;  // its powerup code
  bool drag;        // the hand is dragged to the right, the others tap
};

class RefusedTargetTest : public InLevelBoosterTest, public ::testing::WithParamInterface<RefusedCase> {};

// A booster either does its work or costs nothing: a target it cannot act on is refused
// up front, the mode waits for another, and nothing on the board is touched.
TEST_P(RefusedTargetTest, IsRefusedWithNothingSpentAndNothingDone) {
  const RefusedCase& c = GetParam();
  LevelProfile level = Board(5, 5);
  if (c.chipCode != 0) level.SetChip(2, 4, c.chipCode);
  if (c.blockCode != 0) level.SetBlock(2, 4, c.blockCode);
  if (c.powerupCode != 0) level.SetPowerup(2, 4, c.powerupCode);
  Play(std::move(level));
  engine::Ref<Chip> target = ChipAt(2, 0);
  // A chip is required even where a blocker is set, because both share the cell and both are
  // checked to survive.
  ASSERT_TRUE(target);
  const engine::Ref<BlockInterface> blocker = Cell::GetCell(2, 0)->block;
  ASSERT_EQ(static_cast<bool>(blocker), c.blockCode != 0);
  // With none left the press would open the shop instead of starting the mode.
  Profile()[c.item] = 3;
  const int held = Item(c.item);
  const int score = SessionAssistant::main()->state.score;
  BoosterButton& button = Button(c.button);
  Press(button);
  hp.Run(10);
  if (c.drag)
    DragTo(2, 0, Side::Right);
  else
    Tap(2, 0);
  // Gives a wrongly accepted target time to show its effect before the checks.
  hp.Run(150);
  EXPECT_TRUE(ModeOn(button)) << "still waiting for a target it can act on";
  EXPECT_EQ(Item(c.item), held);
  // Being alive is not enough: the chip must also be in its own cell, which catches a hand that
  // swapped it.
  EXPECT_TRUE(target && !target->destroying && target->cell() == Cell::GetCell(2, 0));
  EXPECT_EQ(static_cast<bool>(Cell::GetCell(2, 0)->block), c.blockCode != 0) << "the blocker stands";
  EXPECT_EQ(SessionAssistant::main()->state.score, score);
  // The mode is still on, so this press cancels it, again at no cost.
  Press(button);
  EXPECT_FALSE(ModeOn(button));
  EXPECT_EQ(Item(c.item), held);
}

// The three numbers are the chip, blocker and powerup codes, in that order. Each name becomes part
// of a test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Boosters, RefusedTargetTest,
    ::testing::Values(RefusedCase{"ShakerOnSugar", "Shaker", "shaker", 99, 0, 0, false},
                      RefusedCase{"ShakerOnABranch", "Shaker", "shaker", 0, 5, 0, false},
                      RefusedCase{"FingerOnABranch", "Finger", "finger", 0, 5, 0, false},
                      RefusedCase{"FingerOnAColourBomb", "Finger", "finger", 0, 0, 4, false},
                      RefusedCase{"FingerOnSugar", "Finger", "finger", 99, 0, 0, false},
                      RefusedCase{"HandOnAStone", "Hand", "hand", 9, 0, 0, true},
                      RefusedCase{"HandOnABranch", "Hand", "hand", 0, 5, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InLevelBoosterTest, HandTurnsTowardsTheSwap) {
  // The hand at rest points to the bottom; the top is half a turn away, and right and left are
  // quarter turns in opposite directions.
  EXPECT_FLOAT_EQ(BoosterSwitch::HandTurn(Side::Top), 180);
  EXPECT_FLOAT_EQ(BoosterSwitch::HandTurn(Side::Bottom), 0);
  EXPECT_FLOAT_EQ(BoosterSwitch::HandTurn(Side::Right), 90);
  EXPECT_FLOAT_EQ(BoosterSwitch::HandTurn(Side::Left), -90);
}

TEST_F(InLevelBoosterTest, ButtonsShowOnlyOnTheLimitsTheyAreOfferedOn) {
  LevelProfile timed = Board(5, 5);
  timed.limitation = Limitation::Time;
  timed.duration = 120;
  // Play starts level 1, the one limited by moves; the timed one is registered as level 2.
  Play(Board(5, 5), std::move(timed));
  BoosterButton& hand = Button("Hand");
  hand.limitationMask = {Limitation::Time};
  auto* list = hand.object().transform.parent()->Get<BoosterList>();
  // The mask changed after the scene was loaded, so the list is set up and refreshed again to
  // apply it.
  list->Initialize();
  list->Refresh();
  EXPECT_FALSE(hand.object().activeSelf()) << "a moves level";
  EXPECT_TRUE(Button("Spoon").object().activeSelf());
}

}  // namespace
