// The board check after every frame of real play: levels of the shipped pack in the game
// scene (every sixth, from a start that differs per seed, so three seeds cover half the
// pack), swaps the move search offers taken at random, until the level ends or eight moves
// are made. Any broken rule is reported with its level, seed and frame.
#include <gtest/gtest.h>

#include <string>

#include "board/cell.h"
#include "board/chip.h"
#include "board/level.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/board_invariants.h"
#include "session/session_assistant.h"

namespace {

constexpr int kMovesPerLevel = 8;
constexpr int kLevelStride = 6;
constexpr int kMaxFramesPerMove = 1200;

class BoardInvariantsPlayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // In play, nothing moving or on its way out, nothing left to match. (The session's
  // counts alone can read 0 for a frame or two while matched chips still shrink away.)
  static bool Still() {
    const SessionAssistant* s = SessionAssistant::main();
    if (!s || !s->state.CanIAnimate() || s->state.animate != 0 || s->state.matching() != 0) return false;
    if (AnimationAssistant::main() && AnimationAssistant::main()->swapping) return false;
    for (const auto& entry : Cell::all()) {
      const Cell* cell = entry.second.get();
      const Chip* chip = cell ? cell->GetChip() : nullptr;
      if (chip && !chip->InPlace()) return false;
    }
    if (const engine::Object* board = Cell::folder().get())
      for (const Chip* chip : board->GetAllInChildren<Chip>(true))
        if (chip->destroying) return false;
    return s->matches.FindSolutions().empty();
  }

  static bool Over() {
    const SessionAssistant* s = SessionAssistant::main();
    return !s || s->state.outOfLimit || s->state.reachedTheTarget;
  }

  // One frame, then the check; false once a rule has broken.
  bool Step() {
    hp.Step();
    ++frame;
    if (broken.empty()) {
      std::string line = CheckBoardInvariants(Still());
      if (!line.empty())
        broken = "level " + std::to_string(level) + ", seed " + std::to_string(seed) + ", frame " +
                 std::to_string(frame) + ": " + line;
    }
    return broken.empty();
  }
  template <class Pred>
  bool RunUntil(Pred pred, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      if (!Step()) return false;
    }
    return pred();
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
  int level = 0;
  uint64_t seed = 0;
  long frame = 0;
  std::string broken;
};

TEST_P(BoardInvariantsPlayTest, HoldAfterEveryFrame) {
  seed = static_cast<uint64_t>(GetParam());
  engine::Log::Capture quiet;
  int swaps = 0, levels = 0;
  for (level = static_cast<int>(seed); Level::all().contains(level); level += kLevelStride, ++levels) {
    engine::Runtime::Shutdown();
    Panel::uiAnimation() = 0;
    engine::Random::Seed(seed * 1000 + static_cast<uint64_t>(level));
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(RunUntil([] { return UIAssistant::main() && UIAssistant::main()->currentPage == "LevelList"; }, 600)) << broken;
    Level::LoadLevel(level);
    ASSERT_TRUE(RunUntil([] { return SessionAssistant::main() && SessionAssistant::main()->state.isPlaying && Still(); }, 1200))
        << "level " << level << " never settled " << broken;
    for (int move = 0; move < kMovesPerLevel && !Over(); ++move) {
      std::vector<Move> moves = SessionAssistant::main()->moves.FindMoves();
      if (moves.empty()) break;  // the shuffle's turn; the next settle waits for it
      const Move& m = moves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(moves.size())))];
      Chip* chip = Cell::GetCell(m.fromX, m.fromY)->GetChip();
      ASSERT_NE(chip, nullptr);
      AnimationAssistant::PlayerSwap(chip, m.toX > m.fromX ? Side::Right : Side::Top);
      ++swaps;
      ASSERT_TRUE(RunUntil([] { return Over() || Still(); }, kMaxFramesPerMove))
          << "level " << level << ", move " << move + 1 << ": the board never settled " << broken;
    }
    RunUntil([] { return false; }, 120);  // the level's ending, if it has one
    ASSERT_EQ(broken, "");
  }
  EXPECT_GT(swaps, 4 * levels) << "too little was played to show anything";
  RecordProperty("swaps", swaps);
  RecordProperty("frames", static_cast<int>(frame));
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardInvariantsPlayTest, ::testing::Values(1, 2, 3));

}  // namespace
