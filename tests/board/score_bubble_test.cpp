/*
 * Checks the points bubble that appears when a chip or a cell scores. The fixture adds a content
 * object offering the ScoreBubble template to the board session; SetScore then adds to the
 * session's score and, if bubbles are shown, makes one at the scoring place. One unit of score is
 * worth 30 points, so SetScore(10) gives 300.
 */
#include <gtest/gtest.h>

#include "board/score_bubble.h"
#include "board_fixture.h"
#include "engine/resources.h"
#include "engine/ui_graphic.h"
#include "services/content_assistant.h"

namespace board_test {
namespace {

class ScoreBubbleTest : public BoardTest {
 protected:
  std::string root = engine::Resources::root();
  void SetUp() override {
    BoardTest::SetUp();
    engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
    engine::Object& o = engine::Scene::Create("Content");
    // The object stays off until its item list is filled, so activation finds the list complete.
    o.SetActive(false);
    o.Add<ContentAssistant>().items = {{engine::TemplateRef{"ScoreBubble"}, "effects"}};
    o.SetActive(true);
  }
  void TearDown() override {
    BoardTest::TearDown();
  }
};

TEST_F(ScoreBubbleTest, ChipScoreShowsItsPointsInTheChipsColourOverTheBoard) {
  Build(2, 1);
  Chip& blue = Put(1, 0, 2);
  blue.SetScore(1);
  auto bubbles = engine::Scene::FindAll<ScoreBubble>();
  ASSERT_EQ(bubbles.size(), 1u);
  // A Ref turns false once its object is gone, which the last check relies on.
  engine::Ref<ScoreBubble> bubble = bubbles[0];
  EXPECT_EQ(bubble->score, 30);
  EXPECT_EQ(bubble->colorID, 2);
  EXPECT_EQ(bubble->transform().position(), CellAt(1, 0).transform().position());

  Frames(1);
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->text->text, "30");
  EXPECT_EQ(bubble->text->color, ScoreBubble::colors[2]);
  EXPECT_EQ(bubble->transform().parent(), Cell::folder().get());
  Frames(10);  // its clip has played
  EXPECT_FALSE(bubble);
}

TEST_F(ScoreBubbleTest, CellScoreBubbleIsWhite) {
  Build(1, 1);
  CellAt(0, 0).SetScore(10);
  EXPECT_EQ(session->state.score, 300);
  auto bubbles = engine::Scene::FindAll<ScoreBubble>();
  ASSERT_EQ(bubbles.size(), 1u);
  // A cell has no chip colour to pass on, so the index is -1 and the text falls back to white.
  EXPECT_EQ(bubbles[0]->colorID, -1);
  Frames(1);
  EXPECT_EQ(bubbles[0]->text->color, engine::Color::White());
}

TEST_F(ScoreBubbleTest, NotShownTheScoreCountsAndNoBubbleIsMade) {
  Build(2, 1);
  ScoreBubble::shown() = false;
  Put(1, 0, 2).SetScore(1);
  CellAt(0, 0).SetScore(1);
  // The switch is static and would carry over into later tests, so it goes back on before the
  // checks.
  ScoreBubble::shown() = true;
  EXPECT_EQ(session->state.score, 60);
  EXPECT_TRUE(engine::Scene::FindAll<ScoreBubble>().empty());
}

}  // namespace
}  // namespace board_test
