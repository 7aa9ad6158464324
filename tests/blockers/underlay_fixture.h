#pragma once
// A board made in code (see board_fixture.h) with the game's jelly, wood, weed and gold
// templates in a catalogue and a sound service whose effect names play clips of the same
// name, so the recorder lists effects by name. Gravity stays off: the session is not playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../board/board_fixture.h"
#include "blockers/jelly.h"
#include "blockers/underlays_register.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/block_interface.h"
#include "engine/audio.h"
#include "engine/memory_store.h"
#include "engine/store.h"
#include "platform/headless/audio_recorder.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

namespace blockers_test {

// A blocker that only occupies its cell.
class StandInBlock : public BlockInterface {
 public:
  int hits = 0;
  void BlockCrush(bool) override { ++hits; }
  bool CanBeCrushedByNearCell() override { return true; }
};

class UnderlayTest : public board_test::BoardTest {
 protected:
  engine::MemoryStore store;
  platform::AudioRecorder recorder;
  ContentAssistant* content = nullptr;
  std::vector<std::string> moreItems;  // further catalogue entries, named before SetUp

  void SetUp() override {
    BoardTest::SetUp();
    RegisterUnderlaysAndWeed();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Object& catalogue = engine::Scene::Create("Catalogue");
    catalogue.SetActive(false);
    content = &catalogue.Add<ContentAssistant>();
    for (const char* name : {"SingleLayerJelly", "Wood_Block", "Weed", "WeedGold", "JellySplash", "WoodSplinters",
                             "ScoreBubble"})
      content->items.push_back({engine::TemplateRef{name}, "blockers"});
    for (const std::string& name : moreItems) content->items.push_back({engine::TemplateRef{name}, "more"});
    catalogue.SetActive(true);

    engine::Object& sound = engine::Scene::Create("AudioAssistant");
    sound.SetActive(false);
    sound.Add<engine::AudioSource>();
    sound.Add<engine::AudioSource>();
    auto& audio = sound.Add<AudioAssistant>();
    for (const char* name : {"JellyCrush", "JellyHit", "WeedCreate", "WeedCrush"})
      audio.sounds.push_back({name, {engine::SoundRef{name}}});
    sound.SetActive(true);
  }

  void TearDown() override {
    BoardTest::TearDown();
    Jelly::seed() = Weed::seed() = 0;
    Jelly::lastJellyCrush() = Weed::lastWeedCrush() = 0;
  }

  // A w x h board of empty cells on which nothing moves by itself.
  void Board(int w, int h) {
    Build(w, h);
    session->state.isPlaying = false;
  }

  engine::Object& Under(Cell& cell, const char* templateName, const std::string& name) {
    engine::Object* o = content->GetItem(templateName, cell.transform().position());
    EXPECT_NE(o, nullptr) << templateName;
    o->name = name;
    o->transform.SetParent(&cell.object());
    return *o;
  }
  // As the board builder places them.
  Jelly& PutJelly(int x, int y) {
    Jelly* j = Under(CellAt(x, y), "SingleLayerJelly", Jelly::ObjectName(x, y)).Get<Jelly>();
    CellAt(x, y).jelly = j;
    return *j;
  }
  WoodBlock& PutWood(int x, int y, int woodLevel) {
    WoodBlock* w = Under(CellAt(x, y), "Wood_Block", WoodBlock::ObjectName(x, y)).Get<WoodBlock>();
    w->level = woodLevel;
    CellAt(x, y).wood = w;
    return *w;
  }
  Weed& PutWeed(int x, int y) {
    Weed* w = Under(CellAt(x, y), "Weed", Weed::ObjectName(x, y)).Get<Weed>();
    w->cell = &CellAt(x, y);
    CellAt(x, y).block = w;
    w->Initialize();
    return *w;
  }
  WeedGold& PutGold(int x, int y) {
    WeedGold* g = Under(CellAt(x, y), "WeedGold", WeedGold::ObjectName(x, y)).Get<WeedGold>();
    CellAt(x, y).weedGold = g;
    return *g;
  }
  StandInBlock& PutBlock(int x, int y) {
    auto& b = engine::Scene::Create("Block_" + std::to_string(x) + "x" + std::to_string(y), &CellAt(x, y).object())
                  .Add<StandInBlock>();
    b.cell = &CellAt(x, y);
    CellAt(x, y).block = &b;
    return b;
  }
  Chip& PutSugar(int x, int y) {
    Chip& c = Put(x, y, 0);
    c.chipType = "SugarChip";
    return c;
  }

  int Played(const std::string& effect) const {
    auto all = recorder.played();
    return static_cast<int>(std::ranges::count(all, effect));
  }
  static int Named(const std::string& name) {
    int n = 0;
    for (engine::Object* root : engine::Scene::roots()) n += CountNamed(*root, name);
    return n;
  }
  // Frames until the condition holds, at most `limit`; false if it never did.
  template <class F>
  static bool FramesUntil(F done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

 private:
  static int CountNamed(const engine::Object& o, const std::string& name) {
    int n = o.name == name && !o.destroying() ? 1 : 0;
    for (const engine::Object* child : o.transform.children()) n += CountNamed(*child, name);
    return n;
  }
};

}  // namespace blockers_test
