// The game scene as the game runs it: the map's default page, a level chosen as its button
// would, the level start with its pages, a restart and the way back to the map.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blockers/cell_blockers_register.h"
#include "blockers/underlays_register.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/field_register.h"
#include "board/game_camera.h"
#include "board/gravity_register.h"
#include "board/level.h"
#include "board/level_profile.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/time.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/session_assistant.h"
#include "session/session_register.h"

namespace {

// Compared with Slot::all.size(), so a board with cells missing or left over does not count as
// full.
constexpr int kLevelOneCells = 6 * 6;

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    RegisterFieldConstruction();
    RegisterGravity();
    RegisterCellBlockers();
    RegisterUnderlaysAndWeed();
    RegisterSession();
    engine::KeyValueStore::SetCurrent(&store);
    // A returning player: a new one is taken straight into level 1.
    store.SetInt("Profile_current_level", 2);
    engine::Random::Seed(1);
    ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    session = SessionAssistant::main();
    ui = UIAssistant::main();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(ui, nullptr);
    UIAssistant::onShowPage().Add(*session, [this](const std::string& page) {
      pages.emplace_back(page, engine::Time::time());
    });
    ASSERT_TRUE(hp.RunUntil([this] { return ui->currentPage == "LevelList" && Still(); }, 600));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  static bool Still() { return Panel::uiAnimation() == 0; }
  // Every cell of level 1 holds a chip that rests in it.
  static bool BoardFull() {
    if (Cell::all().size() != kLevelOneCells) return false;
    for (const auto& entry : Cell::all()) {
      const Cell* cell = entry.second.get();
      const Chip* chip = cell ? cell->GetChip() : nullptr;
      if (!chip || !chip->IsGravity() || !chip->InPlace()) return false;
    }
    return true;
  }
  bool Playing() const {
    return session->state.isPlaying && BoardFull() && Still() && GameCamera::main() && GameCamera::main()->playing;
  }
  std::vector<std::string> PageNames() const {
    std::vector<std::string> names;
    for (const auto& p : pages) names.push_back(p.first);
    return names;
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
  SessionAssistant* session = nullptr;
  UIAssistant* ui = nullptr;
  std::vector<std::pair<std::string, double>> pages;  // every page shown, with its time
};

TEST_F(GameSceneTest, LevelOnePlaysOnAFullBoardRestartsAndQuitsToTheMap) {
  pages.clear();
  Level::LoadLevel(1);
  ASSERT_TRUE(hp.RunUntil([this] { return Playing(); }, 600));
  ASSERT_NE(LevelProfile::main(), nullptr);
  EXPECT_EQ(LevelProfile::main()->level, 1);
  const int moves = LevelProfile::main()->moveCount;
  EXPECT_GT(moves, 0);
  EXPECT_EQ(session->state.movesCount, moves);
  const std::vector<std::string> start{"Loading", "Field", "TargetPanel"};
  EXPECT_EQ(PageNames(), start);
  hp.Run(120);
  EXPECT_TRUE(Playing()) << "a fresh board has no match to resolve";
  EXPECT_EQ(session->state.score, 0);

  // A restart builds the level again from its record.
  engine::Ref<Cell> oldCell = Cell::GetCell(0, 0);
  session->state.score = 480;
  session->state.movesCount = 3;
  session->state.overCount = 2;
  session->RestartLevel();
  EXPECT_FALSE(session->state.isPlaying);
  ASSERT_TRUE(hp.RunUntil([&] { return !oldCell && Playing(); }, 600));
  EXPECT_EQ(session->state.movesCount, moves);
  EXPECT_EQ(session->state.score, 0);
  EXPECT_EQ(session->state.overCount, 2);

  pages.clear();
  session->Quit();
  EXPECT_FALSE(session->state.isPlaying);
  ASSERT_TRUE(hp.RunUntil([this] { return ui->currentPage == "LevelList" && Still(); }, 600));
  const std::vector<std::string> quit{"Field", "Loading", "LevelList"};
  ASSERT_EQ(PageNames(), quit);
  EXPECT_GE(pages[2].second - pages[1].second, 0.5 - 1e-6) << "half a second on Loading";
  EXPECT_FALSE(session->state.isPlaying);
  hp.Step();
  EXPECT_EQ(engine::Scene::Find("Cells"), nullptr) << "the board the camera showed is gone";
}

}  // namespace
