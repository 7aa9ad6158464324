// Every special piece that goes off hits the jelly and wood under its own cell, as a plain
// chip's going does: a heart or a ladybird used to leave the jelly it stood on.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "pieces_fixture.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

class OwnCellHitTest : public SpecialPiecesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnCellHitTest, ThePieceHitsTheJellyAndWoodUnderItself) {
  Build(4, 3);
  Chip& piece = Power(1, 1, GetParam(), 2);
  Fill(3);
  auto& under = engine::Scene::Create("Jelly_1x1", &CellAt(1, 1).object()).Add<UnderlayProbe>();
  engine::Scene::Create("Wood_Block_1x1", &CellAt(1, 1).object()).Add<UnderlayProbe>();
  const engine::Ref<engine::Object> handle = &piece.object();
  Frames(1);
  session->state.EventCounter();  // not the event that made it
  piece.DestroyChip();
  RunUntil([&] { return !handle; }, 1200);
  ASSERT_FALSE(handle) << "the piece went off and is gone";
  EXPECT_GE(under.jelly, 1);
  const auto* wood = CellAt(1, 1).object().transform.Find("Wood_Block_1x1")->Get<UnderlayProbe>();
  EXPECT_GE(wood->wood, 1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, OwnCellHitTest,
                         ::testing::Values("Ladybird", "RainbowHeart", "SimpleBomb", "CrossBombH", "ColorBomb"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pieces_test
