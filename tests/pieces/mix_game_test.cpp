// Each mix as the player makes it in the game scene: two pieces put side by side on a 9 x 9
// level of the game's own catalogue and swapped; the mix costs one move, scores, and the
// board refills and comes to rest consistent.
#include <gtest/gtest.h>

#include <string>

#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/level.h"
#include "board_check.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "game/gameplay_setup.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/ladybird.h"
#include "platform/headless/headless_platform.h"
#include "services/panel.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace pieces_test {
namespace {

struct GameMix {
  const char* name;
  const char* a;  // a catalogue powerup, or "" for the plain chip there
  const char* b;
};

class MixGameTest : public ::testing::TestWithParam<GameMix> {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::Seed(4);
    ASSERT_TRUE(Level::LoadPack(std::string(CHIPFALL_TEST_DATA) + "/mix_level.json"));
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return SessionAssistant::main() && FieldAssistant::main(); }, 600));
    hp.Run(30);
    Level::LoadLevel(1);
    ASSERT_TRUE(hp.RunUntil([] { return Still(); }, 1200));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    Ladybird::targetStack().clear();
  }

  // In play, no swap, piece or effect at work, every chip at rest, no match left.
  static bool Still() {
    SessionAssistant* s = SessionAssistant::main();
    if (!s || !s->state.CanIAnimate() || s->state.animate > 0 || s->state.matching() > 0) return false;
    if (!AnimationAssistant::main() || AnimationAssistant::main()->swapping) return false;
    return engine::Scene::FindAll<BombMixEffect>().empty() && s->matches.FindSolutions().empty();
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
};

TEST_P(MixGameTest, TheSwapBecomesTheMixAndTheBoardComesToRest) {
  const GameMix& m = GetParam();
  SessionAssistant& session = *SessionAssistant::main();
  FieldAssistant& field = *FieldAssistant::main();
  Chip* a = *m.a ? field.AddPowerup(4, 4, m.a) : Cell::GetCell(4, 4)->GetChip();
  Chip* b = *m.b ? field.AddPowerup(5, 4, m.b) : Cell::GetCell(5, 4)->GetChip();
  ASSERT_TRUE(a && b);
  hp.Run(2);
  const int moves = session.state.movesCount;
  const int score = session.state.score;
  AnimationAssistant::main()->SwapTwoItem(a, b, false);
  // Consistent on every frame of the work, and still for a fifth of a second at the end.
  int still = 0, frames = 0;
  for (; frames < 3000 && still < 12; ++frames) {
    hp.Run(1);
    const ::testing::AssertionResult consistent = BoardIsConsistent(false);
    ASSERT_TRUE(consistent) << m.name << ", frame " << frames;
    still = Still() ? still + 1 : 0;
  }
  ASSERT_EQ(still, 12) << m.name;
  EXPECT_EQ(session.state.movesCount, moves - 1);
  EXPECT_GT(session.state.score, score + 100) << "the mix scores";
  EXPECT_TRUE(session.state.isPlaying);
  EXPECT_TRUE(BoardIsConsistent(true));
  int empty = 0;
  for (const auto& e : Cell::all())
    if (!e.second->GetChip()) ++empty;
  EXPECT_EQ(empty, 0) << "the generators refilled the board";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixGameTest,
    ::testing::Values(GameMix{"CrossCross", "CrossBombH", "CrossBombV"}, GameMix{"SimpleSimple", "SimpleBomb", "SimpleBomb"},
                      GameMix{"ColorColor", "ColorBomb", "ColorBomb"}, GameMix{"SimpleCross", "SimpleBomb", "CrossBombH"},
                      GameMix{"CrossColor", "CrossBombV", "ColorBomb"}, GameMix{"SimpleColor", "ColorBomb", "SimpleBomb"},
                      GameMix{"PlainColor", "", "ColorBomb"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pieces_test
