/*
 * Sets off a colour bomb on small boards and checks what it takes, what it scores and how it holds
 * up play. The tests that set it off first write colorMask, whose leading entry becomes the bomb's
 * colour when DestroyChip runs. While the bomb works, isPlaying is false and matching is raised,
 * and both must be restored whether it finishes or is removed halfway. The last test only asks for
 * the danger list.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "pieces/color_bomb.h"
#include "pieces/lightning.h"
#include "pieces/stone_chip.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;
using engine::Scene;

class ColorBombTest : public SpecialPiecesTest {};

TEST_F(ColorBombTest, DestroysEveryChipOfItsColourWithPlayPausedMeanwhile) {
  Build(4, 4, 1);
  session->state.colorMask = {2, 0, 1, 3, 4, 5};  // one colour in play: 2
  Chip& bomb = Power(0, 0, "ColorBomb", 0);
  Fill(3);
  // Counted while the bomb still has id 0, so it is not among the blue chips and is subtracted
  // separately at the end.
  const int blue = [] {
    int n = 0;
    for (const auto& e : Cell::all())
      if (Chip* c = e.second->GetChip(); c && c->id == 2) ++n;
    return n;
  }();
  ASSERT_GT(blue, 0);
  Frames(1);
  // The handle turns false once the object is gone, so the wait never has to read the chip itself.
  Ref<engine::Object> handle = &bomb.object();
  const int before = Chips();

  bomb.DestroyChip();
  EXPECT_EQ(bomb.id, 2) << "a colour in play";
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(matching(), 1);
  Frames(3);
  EXPECT_FALSE(Scene::FindAll<Lightning>().empty()) << "a bolt to each target";
  RunUntil([&] { return !handle; });
  EXPECT_TRUE(session->state.isPlaying);
  EXPECT_EQ(matching(), 0);
  Frames(10);
  EXPECT_EQ(Chips(), before - blue - 1);
  for (const auto& e : Cell::all())
    if (Chip* c = e.second->GetChip()) {
      EXPECT_NE(c->id, 2);
    }
  // The bomb adds nothing for itself: 5 blue chips would give 45.
  EXPECT_EQ(session->state.score, blue * 9);
  Frames(20);
  EXPECT_TRUE(Scene::FindAll<Lightning>().empty()) << "the bolts fade once the bomb has gone";
  EXPECT_TRUE(BoardIsConsistent(true));
}

TEST_F(ColorBombTest, WithNoChipOfItsColourItTakesOnlyItselfAndPlayResumes) {
  Build(3, 1, 1);
  session->state.colorMask = {4, 0, 1, 2, 3, 5};
  Chip& bomb = Power(0, 0, "ColorBomb", 0);
  Plain(1, 0, 0);
  Plain(2, 0, 1);
  Frames(1);
  Ref<engine::Object> handle = &bomb.object();
  bomb.DestroyChip();
  RunUntil([&] { return !handle; });
  EXPECT_FALSE(handle);
  EXPECT_TRUE(session->state.isPlaying);
  EXPECT_EQ(Chips(), 2);
  EXPECT_EQ(session->state.score, 0);
  EXPECT_TRUE(BoardIsConsistent(true));
}

// Each target hits the blockers around the bomb again: a stone beside it loses a level for
// the bomb's own crush and one per target.
TEST_F(ColorBombTest, AStoneBesideItLosesALevelPerTarget) {
  Build(5, 1, 1);
  session->state.colorMask = {3, 0, 1, 2, 4, 5};
  Chip& bomb = Power(0, 0, "ColorBomb", 0);
  Chip& stone = *fieldAssistant->GetNewStone(1, 0, CellAt(1, 0).transform().position());
  StoneChip& piece = *stone.object().Get<StoneChip>();
  piece.level = 5;
  Plain(3, 0, 3);
  Plain(4, 0, 3);
  Frames(1);
  bomb.DestroyChip();
  Seconds(0.5f);
  // 5, less one for the crush and one each for the chips in columns 3 and 4, leaves 2.
  EXPECT_EQ(piece.level, 2);
}

TEST_F(ColorBombTest, RemovedMidWorkItResumesPlayAndGivesMatchingBackOnce) {
  Build(4, 1, 1);
  session->state.colorMask = {1, 0, 2, 3, 4, 5};
  Chip& bomb = Power(0, 0, "ColorBomb", 0);
  for (int x = 1; x < 4; ++x) Plain(x, 0, 1);
  Frames(1);
  bomb.DestroyChip();
  Frames(2);
  // Without this the removal below could hit an idle bomb and prove nothing.
  ASSERT_FALSE(session->state.isPlaying);
  Scene::Destroy(&bomb.object());
  Frames(1);
  EXPECT_TRUE(session->state.isPlaying);
  EXPECT_EQ(matching(), 0);
}

TEST_F(ColorBombTest, DangerListTakesEveryChipOfItsCurrentColour) {
  Build(3, 2);
  Chip& bomb = Power(0, 0, "ColorBomb", 0);
  bomb.id = 1;
  Plain(1, 0, 1);
  Plain(2, 0, 0);
  Plain(0, 1, 1);
  Plain(1, 1, 2);
  ChipList list;
  bomb.GetDangeredChips(list);
  // Id 1 stands at (0, 0), (1, 0) and (0, 1), so the bomb's own chip is one of the three.
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace pieces_test
