// Swaps in the game scene as the player (and the headless player) makes them: once level 1
// has started and the camera has come down onto the board, a drag of one cell from a
// cell's centre reaches the cell through the camera, past the pages on screen.
#include <gtest/gtest.h>

#include <optional>

#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "services/content_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace {

using engine::Vec2;

struct Step {
  int x, y;
  Side side;
};

// Whether the colour grid has a run of three through (x, y).
bool RunThrough(const Field& f, int x, int y) {
  const int id = f.GetChip(x, y);
  if (id < 0) return false;
  auto same = [&](int cx, int cy) { return f.GetCell(cx, cy) && f.GetChip(cx, cy) == id; };
  auto run = [&](int dx, int dy) {
    int n = 1;
    for (int k = 1; same(x + k * dx, y + k * dy); ++k) ++n;
    for (int k = 1; same(x - k * dx, y - k * dy); ++k) ++n;
    return n;
  };
  return run(1, 0) >= 3 || run(0, 1) >= 3;
}

// The first swap towards Right or Top that makes a run, and the first that makes none.
std::optional<Step> FindSwap(Field& f, bool matching) {
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y)
      for (Side side : {Side::Right, Side::Top}) {
        const int nx = x + GameUtils::SideOffsetX(side);
        const int ny = y + GameUtils::SideOffsetY(side);
        if (!f.GetCell(x, y) || !f.GetCell(nx, ny) || f.GetChip(x, y) < 0 || f.GetChip(nx, ny) < 0) continue;
        std::swap(f.chips(x, y), f.chips(nx, ny));
        const bool runs = RunThrough(f, x, y) || RunThrough(f, nx, ny);
        std::swap(f.chips(x, y), f.chips(nx, ny));
        if (runs == matching) return Step{x, y, side};
      }
  return std::nullopt;
}

class SwapGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::Seed(1);
    ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return UIAssistant::main() && UIAssistant::main()->currentPage == "LevelList"; }, 600));
    Level::LoadLevel(1);
    ASSERT_TRUE(hp.RunUntil([] { return Still(); }, 900));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // In play, the camera in its place, the goal panel shown and hidden again, no panel
  // moving, every chip at rest and no match left to resolve.
  static bool Still() {
    SessionAssistant* s = SessionAssistant::main();
    GameCamera* cam = GameCamera::main();
    if (!s || !s->state.CanIAnimate() || s->state.animate > 0 || s->state.matching() > 0 || !cam || !cam->playing) return false;
    if (Panel::uiAnimation() > 0 || !AnimationAssistant::main() || AnimationAssistant::main()->swapping) return false;
    const engine::Vec3 place = cam->PlayingPlace();
    if (cam->transform().position() != Vec2{place.x, place.y}) return false;
    if (!s->matches.FindSolutions().empty() || UIAssistant::main()->currentPage != "TargetPanel") return false;
    for (const auto& panel : UIAssistant::main()->panels)
      if (panel && panel->object().name == "TargetPanel") return !panel->object().activeSelf();
    return false;
  }

  // As the headless player drags: from the cell's centre one cell's distance towards the
  // side over 6 frames, then the release; then until the board is still again.
  void Drag(const Step& m) {
    const Cell* cell = Cell::GetCell(m.x, m.y);
    ASSERT_NE(cell, nullptr);
    const Vec2 from = cell->transform().position();
    const float step = FieldAssistant::main()->cellOffset;
    const Vec2 to = from + Vec2{GameUtils::SideOffsetX(m.side) * step, GameUtils::SideOffsetY(m.side) * step};
    input.Drag(platform::ScriptPoint::World(from), platform::ScriptPoint::World(to), 6);
    hp.Run(8);
    ASSERT_TRUE(hp.RunUntil([] { return Still(); }, 600));
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
  platform::ScriptedInput input{platform::ScriptDevice::Mouse};
};

TEST_F(SwapGameTest, ADragThatMakesNoMatchGoesBackAndOneThatMakesOneCostsAMove) {
  SessionAssistant& session = *SessionAssistant::main();
  Field& field = *FieldAssistant::main()->field;
  const int moves = session.state.movesCount;
  ASSERT_NE(ContentAssistant::main(), nullptr);
  engine::Object* fx = ContentAssistant::main()->GetItem("swapFx");
  ASSERT_NE(fx, nullptr) << "the catalogue makes the swap's effect";
  engine::Scene::Destroy(fx);

  const std::optional<Step> idle = FindSwap(field, false);
  ASSERT_TRUE(idle);
  Chip* chip = Cell::GetCell(idle->x, idle->y)->GetChip();
  const int events = session.state.eventCount;
  Drag(*idle);
  EXPECT_EQ(session.state.eventCount, events + 1) << "the swap was made";
  EXPECT_EQ(Cell::GetCell(idle->x, idle->y)->GetChip(), chip) << "and went back";
  EXPECT_EQ(session.state.movesCount, moves);
  EXPECT_EQ(session.state.swapEvent, 0);

  const std::optional<Step> good = FindSwap(field, true);
  ASSERT_TRUE(good) << "a fresh level 1 has a move";
  Drag(*good);
  EXPECT_EQ(session.state.movesCount, moves - 1);
  EXPECT_EQ(session.state.swapEvent, 1);
  EXPECT_GT(session.state.score, 0) << "the match it made was resolved";
}

}  // namespace
