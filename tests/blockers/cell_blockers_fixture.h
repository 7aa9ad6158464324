#pragma once
// Small boards made in code (the board fixture's cells, one world unit apart) with the
// game's own blocker (weed too), stone, chip, effect and score bubble templates in a catalogue, and a
// sound service whose every effect is recorded under its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../board/board_fixture.h"
#include "blockers/block.h"
#include "blockers/branch.h"
#include "blockers/cell_blockers_register.h"
#include "blockers/chest.h"
#include "blockers/underlays_register.h"
#include "engine/memory_store.h"
#include "engine/store.h"
#include "platform/headless/audio_recorder.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

namespace blockers_test {

using board_test::kDt;

class CellBlockersTest : public board_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterCellBlockers();
    RegisterUnderlaysAndWeed();
    engine::KeyValueStore::SetCurrent(&store);

    engine::Object& catalogue = engine::Scene::Create("Catalogue");
    catalogue.SetActive(false);
    auto& content = catalogue.Add<ContentAssistant>();
    for (const char* name : {"Block", "Branch", "Chest", "Stone", "StoneCrush", "BranchCrush", "ChestCrush",
                             "ChestLightCrush", "ChestLockCrush", "ChestNormal", "ScoreBubble", "SimpleChipRed",
                             "SimpleChipGreen", "SimpleChipBlue", "SimpleChipYellow", "SimpleChipPurple",
                             "SimpleChipOrange", "SlotEmpty_0", "SlotEmpty_1", "Weed"})
      content.items.push_back({engine::TemplateRef{name}, "test"});
    catalogue.SetActive(true);

    engine::Object& audio = engine::Scene::Create("AudioAssistant");
    audio.SetActive(false);
    auto& sounds = audio.Add<AudioAssistant>();
    for (const char* name : {"BlockCrush", "BlockHit", "JellyHit", "ChipHit", "StoneCrush"})
      sounds.sounds.push_back({name, {engine::SoundRef{name}}});
    audio.SetActive(true);
  }

  void TearDown() override {
    BoardTest::TearDown();
  }

  // As the board builder places them: named after the cell, under it, fields set, stored
  // as the cell's blocker, then initialised.
  Block& PlaceBlock(int x, int y, int level) {
    Block& b = Make<Block>(x, y, "Block", Block::ObjectName(x, y));
    b.level = level;
    b.Initialize();
    return b;
  }
  Branch& PlaceBranch(int x, int y) {
    Branch& b = Make<Branch>(x, y, "Branch", Branch::ObjectName(x, y));
    b.Initialize();
    return b;
  }
  Chest& PlaceChest(int x, int y, int level, int chipId = 0) {
    Chest& c = Make<Chest>(x, y, "Chest", Chest::ObjectName(x, y));
    c.level = level;
    c.chipId = chipId;
    c.Initialize();
    return c;
  }

  // A new board event, as a resolved match or a swap makes.
  void NextEvent() { session->state.EventCounter(); }
  // A hit on the cell alone, as an effect gives it.
  static void Hit(int x, int y, bool force = false) { FieldAssistant::BlockCrush(x, y, false, force); }

  // Live objects of that name, wherever they are.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (const engine::Object* root : engine::Scene::roots()) n += CountBelow(*root, name);
    return n;
  }
  // Sounds started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> played = recorder.played();
    recorder.Clear();
    AudioAssistant::mixBuffer().clear();  // the next burst is heard again
    return played;
  }
  // Frames until that object has gone, at most `limit`; the frames run.
  static int FramesUntilGone(const engine::Ref<engine::Object>& o, int limit = 200) {
    int n = 0;
    while (o && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  engine::MemoryStore store;
  platform::AudioRecorder recorder;

 private:
  template <class B>
  B& Make(int x, int y, const char* templateName, const std::string& objectName) {
    Cell& cell = CellAt(x, y);
    engine::Object* o = ContentAssistant::main()->GetItem(templateName, cell.transform().position());
    EXPECT_NE(o, nullptr) << templateName;
    o->name = objectName;
    o->transform.SetParent(&cell.object());
    B* b = o->Get<B>();
    EXPECT_NE(b, nullptr) << templateName;
    b->cell = &cell;
    cell.block = b;
    return *b;
  }
  static int CountBelow(const engine::Object& o, const std::string& name) {
    int n = o.name == name && !o.destroying() ? 1 : 0;
    for (const engine::Object* child : o.transform.children()) n += CountBelow(*child, name);
    return n;
  }
};

}  // namespace blockers_test
