#pragma once
// Boards for the special pieces: the pieces fixture's still cells, plus the game's own
// catalogue (piece, bolt and effect templates from content/) and the powerup catalogue and
// shape rules of the session template, so pieces are made the way the game makes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_check.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "game/gameplay_setup.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/ladybird.h"
#include "pieces_fixture.h"
#include "services/content_assistant.h"

namespace pieces_test {

class SpecialPiecesTest : public PiecesTest {
 protected:
  ContentAssistant* content = nullptr;

  void SetUp() override {
    PiecesTest::SetUp();
    RegisterGameplay();
    engine::Object& o = engine::Scene::Create("ContentAssistant");
    o.SetActive(false);
    content = &o.Add<ContentAssistant>();
    std::vector<std::string> names{"Lightning", "ColorBomb", "RainbowHeart", "Sugar", "Stone"};
    for (const char* kind : {"SimpleChip", "SimpleBomb", "CrossBombH", "CrossBombV", "Ladybird"})
      for (const std::string& colour : Chip::chipTypes) names.push_back(kind + colour);
    for (const char* e : {"CrossCrossMixEffect", "SimpleSimpleMixEffect", "ColorColorMixEffect", "SimpleCrossMixEffect",
                          "CrossColorMixEffect", "SimpleColorMixEffect", "SimpleChipColorMixEffect"})
      names.push_back(e);
    for (const std::string& n : names) content->items.push_back({engine::TemplateRef{n}, ""});
    o.SetActive(true);
    LoadCatalogue();
    BombMixEffect::Initialize();
    Ladybird::targetStack().clear();
  }

  void TearDown() override {
    Ladybird::targetStack().clear();
    PiecesTest::TearDown();
  }

  void Build(int w, int h, int chipCount = 6) {
    PiecesTest::Build(w, h);
    fieldAssistant->field->chipCount = chipCount;
    session->state.colorMask = {0, 1, 2, 3, 4, 5};
  }

  // The session template's powerups and shape rules.
  void LoadCatalogue() {
    auto json = engine::LoadJsonFile(std::string(CHIPFALL_CONTENT_DIR) + "/templates/SessionAssistant.json");
    ASSERT_TRUE(json) << json.error();
    const engine::Json& s = (*json)["components"][0];
    for (const auto& p : s["powerups"])
      session->powerups.push_back({p["name"], p["contentName"], p["color"], p["levelEditorID"], p["levelEditorName"]});
    for (const auto& c : s["combinations"])
      session->combinations.push_back({c["priority"], c["powerup"], c["horizontal"], c["vertical"], false, c["minCount"], c["tag"]});
  }

  Chip& Plain(int x, int y, int id) {
    Chip* c = fieldAssistant->GetNewSimpleChip(x, y, CellAt(x, y).transform().position(), id);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // A catalogue piece ("SimpleBomb", "CrossBombH", "ColorBomb", ...) in colour id.
  Chip& Power(int x, int y, const std::string& name, int id) {
    Chip* c = fieldAssistant->GetNewBomb(x, y, name, CellAt(x, y).transform().position(), id);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Plain chips everywhere, no two neighbours alike: ids cycle along the diagonals.
  void Fill(int colours = 3) {
    for (const auto& entry : Cell::all()) {
      Cell* s = entry.second.get();
      if (s && !s->GetChip()) Plain(s->x, s->y, (s->x + 2 * s->y) % colours);
    }
  }
  // Runs frames until the predicate holds, at most `limit` of them; how many it took.
  template <class F> static int RunUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  // No piece works any more: nothing holds matching, play goes on, and no effect or piece
  // routine is left waiting on the board.
  bool Quiet() const { return session->state.matching() == 0 && session->state.isPlaying && engine::Scene::FindAll<BombMixEffect>().empty(); }
  int Chips() const {
    int n = 0;
    for (const auto& entry : Cell::all())
      if (entry.second && entry.second->GetChip()) ++n;
    return n;
  }
};

}  // namespace pieces_test
