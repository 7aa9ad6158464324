#pragma once
// The game scene with a pack of exactly 60 levels (the shipped ones, cut or repeated) and a
// stored profile, run headless until the map has built its first pages, as a player finds it.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

#include "board/level.h"
#include "engine/camera.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "game/gameplay_setup.h"
#include "map/level_button.h"
#include "map/level_map.h"
#include "map/map_location.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "profile/profile_assistant.h"
#include "profile/user_profile_utils.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "ui/field_background.h"

class MapSceneTest : public ::testing::Test {
 protected:
  static constexpr int kLevels = 60;

  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::Seed(7);
    engine::Screen::SetSize(720, 1280);
    ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
    while (Level::all().size() > kLevels) Level::all().erase(std::prev(Level::all().end()));
    const int shipped = static_cast<int>(Level::all().size());
    for (int n = shipped + 1; n <= kLevels; ++n) {
      LevelProfile copy = Level::all().at((n - 1) % shipped + 1).GetClone();
      copy.level = n;
      Level::Register(std::move(copy));
    }
    FieldBackground::background() = {};
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // Stores a profile at that level (with a few seeds, so it is not a new player's), loads the
  // game and runs until the map stands still with its first page built.
  void StartGame(int currentLevel, const std::map<int, int>& scores = {}) {
    UserProfile profile;
    profile.currentLevel = currentLevel;
    profile.inventory.Set("seed", 50);
    for (auto [level, score] : scores) profile.SetScore(level, score);
    UserProfileUtils::WriteProfileOnDevice(profile, store);
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return MapReady(); }, 300));
    hp.Run(2);
  }

  static bool MapReady() {
    LevelMap* map = LevelMap::main();
    return map && map->shown() && !map->locationsList.empty() && Panel::uiAnimation() == 0;
  }

  static LevelMap& Map() { return *LevelMap::main(); }
  static engine::Camera& MapCamera() { return *LevelMap::main()->mapCamera; }

  static std::vector<int> LivePages() {
    std::vector<int> out;
    for (const auto& [number, page] : Map().locationsList)
      if (page) out.push_back(number);
    return out;
  }

  static LevelButton* Button(int level) {
    for (LevelButton* b : engine::Scene::FindAll<LevelButton>())
      if (b->level == level) return b;
    return nullptr;
  }

  static engine::Vec2 OnScreen(const engine::Object& o) {
    return MapCamera().WorldToScreenPoint(o.transform.position());
  }

  // Screen pixels of a joint of a live page.
  static float JointHeight(int page, bool top) {
    MapLocation* p = Map().locationsList.at(page).get();
    return OnScreen(top ? *p->nextLocationConnector : *p->previousLocationConnector).y;
  }

  // Scrolls in steps of one screen, a frame apart so pages come and go as they would.
  void Scroll(float pixels, int steps) {
    for (int i = 0; i < steps; ++i) {
      Map().Move({0, pixels});
      hp.Step();
    }
  }
  void ScrollToTop() { Scroll(-1280, 12); }
  void ScrollToBottom() { Scroll(1280, 12); }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
};
