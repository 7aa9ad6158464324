/*
 * Runs the same checks over the plain, sugar and stone pieces, since each must mark its chip with
 * its kind and account for its work in the shared matching count. DestroyChip starts the work and
 * takes one share; finishing or being removed returns it. Kind supplies what differs between the
 * pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "pieces/simple_chip.h"
#include "pieces/stone_chip.h"
#include "pieces/sugar_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Scene;

// Left without a body, so a piece added to PieceKinds without its own Kind does not compile.
template <class P> struct Kind;
template <> struct Kind<SimpleChip> {
  static constexpr const char* chipType = "SimpleChip";
  static constexpr int id = 1;
};
template <> struct Kind<SugarChip> {
  static constexpr const char* chipType = "SugarChip";
  static constexpr int id = -1;
};
template <> struct Kind<StoneChip> {  // a level-1 stone: its hit is its last
  static constexpr const char* chipType = "Block";
  static constexpr int id = -1;
};

template <class P>
class PieceTest : public PiecesTest {};

using PieceKinds = ::testing::Types<SimpleChip, SugarChip, StoneChip>;
TYPED_TEST_SUITE(PieceTest, PieceKinds);

TYPED_TEST(PieceTest, StampsItsKindOnTheChip) {
  this->Build(1, 1);
  TypeParam& piece = this->template Place<TypeParam>(0, 0, Kind<TypeParam>::id);
  EXPECT_EQ(piece.chip->chipType, Kind<TypeParam>::chipType);
  EXPECT_EQ(piece.chip.get(), piece.object().template Get<Chip>());
}

TYPED_TEST(PieceTest, HoldsOneShareOfMatchingWhileItWorksAndGivesItBack) {
  this->Build(2, 1);
  TypeParam& piece = this->template Place<TypeParam>(0, 0, Kind<TypeParam>::id);
  TypeParam& other = this->template Place<TypeParam>(1, 0, Kind<TypeParam>::id);
  this->Frames(1);
  piece.chip->DestroyChip();
  other.chip->DestroyChip();
  EXPECT_TRUE(piece.matching());
  // One share each, not one for the board, so two pieces working at once read 2.
  EXPECT_EQ(this->matching(), 2);
  this->Seconds(0.25f);
  EXPECT_EQ(this->matching(), 0);
}

TYPED_TEST(PieceTest, RemovedMidWorkItGivesItsShareBackOnce) {
  this->Build(2, 1);
  TypeParam& working = this->template Place<TypeParam>(0, 0, Kind<TypeParam>::id);
  TypeParam& idle = this->template Place<TypeParam>(1, 0, Kind<TypeParam>::id);
  this->Frames(1);
  working.chip->DestroyChip();
  ASSERT_EQ(this->matching(), 1);
  Scene::Destroy(&working.object());
  // The idle piece never took a share, so its removal must not give one back; only the working
  // piece's 1 is returned.
  Scene::Destroy(&idle.object());
  this->Frames(1);
  EXPECT_EQ(this->matching(), 0);
}

TYPED_TEST(PieceTest, RemovedAfterANewLevelResetTheCountStaysAtZero) {
  this->Build(2, 1);
  TypeParam& working = this->template Place<TypeParam>(0, 0, Kind<TypeParam>::id);
  TypeParam& next = this->template Place<TypeParam>(1, 0, Kind<TypeParam>::id);
  this->Frames(1);
  working.chip->DestroyChip();
  // The reset clears the count while the piece is still at work, so the share it took no longer
  // exists to be returned.
  SessionAssistant::Reset();
  this->session->state.isPlaying = true;
  Scene::Destroy(&working.object());
  this->Frames(1);
  EXPECT_EQ(this->matching(), 0);
  next.chip->DestroyChip();
  // A count pushed below zero by the removal would not read 1 here.
  EXPECT_EQ(this->matching(), 1);
}

}  // namespace
}  // namespace pieces_test
