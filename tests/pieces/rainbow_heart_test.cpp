/*
 * Destroys rainbow hearts on boards of catalogue pieces and watches what their branches claim, and
 * draws lightning bolts between fixed points to check their shape. DestroyChip starts a heart,
 * frames are then stepped until a condition holds, and a Ref to the object turning false is the
 * sign that it has gone. The shared matching count ties the tests together: heart and chips each
 * hold a share while they work, so it has to be back at zero once the board has settled.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "engine/scene.h"
#include "pieces/lightning.h"
#include "pieces/rainbow_heart.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;
using engine::Scene;

class RainbowHeartTest : public SpecialPiecesTest {};

TEST_F(RainbowHeartTest, SixBranchesEachTakeChipsNoOtherBranchHasClaimed) {
  engine::Random::Seed(11);
  Build(6, 6);
  Chip& heart = Power(2, 2, "RainbowHeart", 0);
  Fill(3);
  Frames(1);
  // Refs taken before the blast turn false as chips go, which is how the losses are counted at the
  // end. The heart's own cell is included, so the heart counts as a loss too.
  std::vector<Ref<Chip>> all;
  for (const auto& e : Cell::all()) all.emplace_back(e.second->GetChip());
  Ref<engine::Object> handle = &heart.object();
  RainbowHeart* piece = heart.object().Get<RainbowHeart>();
  // Each claim as it is made, while the claimed chip still stands.
  std::vector<const Chip*> claims;

  heart.DestroyChip();
  EXPECT_EQ(matching(), 0) << "it waits for a quiet board first";
  RunUntil([&] { return matching() > 0; });
  EXPECT_EQ(matching(), 1);
  // The list lives in the heart, so it is read only while the handle holds, and each pass copies
  // just the entries added since the last. The copied pointers are compared later but not
  // dereferenced, as their chips may be gone.
  RunUntil([&] {
    if (handle)
      for (size_t i = claims.size(); i < piece->chips.size(); ++i) claims.push_back(piece->chips[i].get());
    return !handle;
  });
  EXPECT_FALSE(handle);
  Frames(30);
  EXPECT_EQ(matching(), 0);

  const std::set<const Chip*> claimed(claims.begin(), claims.end());
  EXPECT_EQ(claimed.size(), claims.size()) << "no chip claimed twice";
  EXPECT_EQ(claimed.count(nullptr), 0u);
  // Six branches of ten chips make 60, and the heart's own entry makes 61.
  EXPECT_LE(claims.size(), 61u) << "at most ten chips per branch";
  int gone = 0;
  for (const auto& c : all) gone += !c;
  EXPECT_EQ(gone, static_cast<int>(claims.size())) << "every claimed chip goes, and only those";
  EXPECT_GT(gone, 6);
  EXPECT_TRUE(BoardIsConsistent(true));
}

TEST_F(RainbowHeartTest, WithNothingToJumpToEveryBranchGivesUpWithoutABolt) {
  Build(1, 1);
  Chip& heart = Power(0, 0, "RainbowHeart", 0);
  Frames(1);
  Ref<engine::Object> handle = &heart.object();
  heart.DestroyChip();
  int boltsSeen = 0;
  // Bolts are looked for before every frame, so a short-lived one would be caught too. A heart
  // that stayed would end the loop at its frame limit and fail on the handle.
  RunUntil([&] {
    boltsSeen += static_cast<int>(Scene::FindAll<Lightning>().size());
    return !handle;
  });
  EXPECT_FALSE(handle);
  EXPECT_EQ(boltsSeen, 0);
  EXPECT_EQ(matching(), 0);
  EXPECT_EQ(session->state.score, 0);
}

TEST_F(RainbowHeartTest, RemovedMidBlastItGivesItsShareBackOnce) {
  Build(5, 5);
  Chip& heart = Power(2, 2, "RainbowHeart", 0);
  Fill(3);
  Frames(1);
  heart.DestroyChip();
  RunUntil([&] { return matching() > 0; });
  Frames(2);
  const int others = matching() - 1;  // chips the branches are destroying hold their own
  // Destroyed directly, not through DestroyChip, so the share must come back on removal itself. A
  // share kept would leave the final count at 1, and one returned twice would leave it at -1.
  Scene::Destroy(&heart.object());
  Frames(1);
  EXPECT_LE(matching(), others);
  Frames(30);
  EXPECT_EQ(matching(), 0);
  EXPECT_TRUE(BoardIsConsistent(true));
}

TEST_F(RainbowHeartTest, DangerListHoldsEveryChipAtRestOnTheBoard) {
  Build(3, 3);
  Chip& heart = Power(1, 1, "RainbowHeart", 0);
  Fill(3);
  CellAt(0, 0).GetChip()->destroying = true;
  ChipList list;
  heart.GetDangeredChips(list);
  EXPECT_EQ(list.size(), 8u) << "the heart among them, not the one being destroyed";
  // The second call gets the list already filled and must add nothing: nine chips less the one
  // being destroyed is still 8.
  EXPECT_EQ(heart.GetDangeredChips(list).size(), 8u);
}

class LightningTest : public SpecialPiecesTest {};

TEST_F(LightningTest, ABoltWithoutBendsIsAStraightLineFromItsStartToItsEnd) {
  Build(1, 1);
  engine::Object& from = Scene::Create("From");
  from.transform.SetPosition({1, 2});
  Lightning* bolt = Lightning::CreateLightning(0, &from, {4, 6}, Chip::colors[1]);
  ASSERT_NE(bolt, nullptr);
  Frames(1);
  ASSERT_TRUE(bolt->line);
  EXPECT_EQ(bolt->line->points, (std::vector<engine::Vec2>{{1, 2}, {4, 6}}));
  EXPECT_EQ(bolt->line->color, Chip::colors[1]);
  // The ends differ by 3 and 4, so the length is 5.
  EXPECT_EQ(bolt->distance, 5);
}

TEST_F(LightningTest, ItsBendsStayNearTheLineAndItFadesWhenItsStartGoes) {
  Build(1, 1);
  engine::Object& from = Scene::Create("From");
  Lightning* bolt = Lightning::CreateLightning(3, &from, {8, 0}, Chip::colors[0]);
  ASSERT_NE(bolt, nullptr);
  Ref<engine::Object> handle = &bolt->object();
  Frames(1);
  ASSERT_EQ(bolt->line->points.size(), 5u);
  EXPECT_EQ(bolt->line->points.front(), (engine::Vec2{0, 0}));
  EXPECT_EQ(bolt->line->points.back(), (engine::Vec2{8, 0}));
  // Three bends and two ends make five points; the bends split a length of 8 into quarters, so
  // they belong near x = 2, 4 and 6.
  for (int i = 1; i <= 3; ++i) {
    const engine::Vec2 p = bolt->line->points[static_cast<size_t>(i)];
    EXPECT_NEAR(p.x, 2.0f * static_cast<float>(i), 0.8f + 1e-4f);
    EXPECT_LE(std::abs(p.y), 0.8f + 1e-4f);
  }
  Scene::Destroy(&from);
  Frames(2);
  EXPECT_TRUE(bolt->destroying);
  Frames(20);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace pieces_test
