#pragma once
// The game scene with small boards made in code as levels 1 and up, a player who taps and
// drags through the camera, and the booster buttons of the board's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell.h"
#include "board/chip.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level.h"
#include "board/level_profile.h"
#include "boosters/booster_button.h"
#include "boosters/pre_level_booster_button.h"
#include "engine/memory_store.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "profile/profile_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace boosters_test {

// A w x h board of random chips, a moves limit and a score goal out of reach.
inline LevelProfile Board(int w, int h, int moves = 40) {
  LevelProfile level;
  level.width = w;
  level.height = h;
  level.chipCount = 6;
  level.moveCount = moves;
  level.firstStarScore = 1000000;
  level.secondStarScore = 2000000;
  level.thirdStarScore = 3000000;
  for (int x = 0; x < LevelProfile::maxSize; ++x)
    for (int y = 0; y < LevelProfile::maxSize; ++y) level.SetCell(x, y, x < w && y < h);
  return level;
}

class BoosterGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::Seed(3);
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    PreLevelBoosterButton::bag().clear();
  }

  // Registers the levels, opens the game scene and starts level 1.
  template <class... Levels>
  void Play(Levels... levels) {
    int number = 0;
    (Register(std::move(levels), ++number), ...);
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return UIAssistant::main() && UIAssistant::main()->currentPage == "LevelList" &&
                                        Panel::uiAnimation() == 0; }, 600));
    Start(1);
  }
  static void Register(LevelProfile level, int number) {
    level.level = number;
    EXPECT_TRUE(Level::Register(std::move(level)));
  }
  void Start(int level) {
    Level::LoadLevel(level);
    ASSERT_TRUE(hp.RunUntil([] { return Still(); }, 900));
  }

  // In play, the camera on the board, no panel up or moving over it, every chip at rest.
  static bool Still() {
    SessionAssistant* s = SessionAssistant::main();
    GameCamera* cam = GameCamera::main();
    if (!s || !s->state.CanIAnimate() || s->state.animate > 0 || s->state.matching() > 0 || !cam || !cam->playing) return false;
    if (Panel::uiAnimation() > 0 || !AnimationAssistant::main() || AnimationAssistant::main()->swapping) return false;
    const engine::Vec3 place = cam->PlayingPlace();
    if (cam->transform().position() != engine::Vec2{place.x, place.y} || !s->matches.FindSolutions().empty()) return false;
    // The goal panel has come and gone, so taps reach the board.
    engine::Object* goal = engine::Scene::Find("UI/TargetPanel");
    return !goal || !goal->activeSelf();
  }
  void Settle(int frames = 900) { ASSERT_TRUE(hp.RunUntil([] { return Still(); }, frames)); }

  UserProfile& Profile() { return *ProfileAssistant::main()->localProfile; }
  int Item(const std::string& id) { return Profile().GetItem(id); }

  BoosterButton& Button(const std::string& name) {
    engine::Object* o = engine::Scene::Find("UI/Field/BoosterList/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o->Get<BoosterButton>();
  }
  bool ModeOn(BoosterButton& button) { return button.ActiveFx()->activeSelf(); }
  void Press(BoosterButton& button) { button.Get<engine::Button>()->Press(); }

  void Tap(int x, int y) {
    input.Tap(platform::ScriptPoint::World(Cell::GetCell(x, y)->transform().position()));
    hp.Run(2);
  }
  void DragTo(int x, int y, Side side) {
    const engine::Vec2 from = Cell::GetCell(x, y)->transform().position();
    const float step = FieldAssistant::main()->cellOffset;
    const engine::Vec2 to = from + engine::Vec2{GameUtils::SideOffsetX(side) * step, GameUtils::SideOffsetY(side) * step};
    input.Drag(platform::ScriptPoint::World(from), platform::ScriptPoint::World(to), 6);
    hp.Run(8);
  }
  // Until the mode has ended by itself, its effect has played out (two seconds: pieces
  // shrink away, blasts run) and the board is still again.
  void UntilModeEnds(BoosterButton& button) {
    ASSERT_TRUE(hp.RunUntil([&] { return !ModeOn(button); }, 600));
    hp.Run(120);
    Settle();
  }

  static engine::Ref<Chip> ChipAt(int x, int y) {
    Cell* cell = Cell::GetCell(x, y);
    return cell ? cell->GetChip() : nullptr;
  }
  static int PiecesWithPower(int powerId) {
    int n = 0;
    for (Chip* c : engine::Scene::FindAll<Chip>())
      if (c->powerId == powerId && !c->destroying) ++n;
    return n;
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
  platform::ScriptedInput input{platform::ScriptDevice::Mouse};
};

}  // namespace boosters_test
