/*
 * Compares what the piece and effect templates produce with two tables of expected kinds. The
 * piece test asks Power for each table row in six colours, fills a 6 x 6 board with the results
 * and reads the chips back. The effect test takes objects from content by name instead, looks only
 * at their components and destroys them itself, since they never go into a cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "pieces/color_bomb.h"
#include "pieces/cross_bomb.h"
#include "pieces/ladybird.h"
#include "pieces/mix_effects.h"
#include "pieces/rainbow_heart.h"
#include "pieces/simple_bomb.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

class PieceTemplatesTest : public SpecialPiecesTest {};

// Every catalogue piece in every colour comes from its template as the named kind, in the
// colour asked for, stamped with its kind and the sound of its making.
TEST_F(PieceTemplatesTest, EveryCataloguePieceIsMadeAsItsKind) {
  struct Kind {
    const char* powerup;
    const char* chipType;
    int powerId;
    bool coloured;
  };
  // Row order matters: the index is also the board column, and the h and v checks below pick the
  // two CrossBomb rows by their indexes 1 and 2.
  const Kind kinds[] = {{"SimpleBomb", "SimpleBomb", 1, true}, {"CrossBombH", "CrossBomb", 2, true},
                        {"CrossBombV", "CrossBomb", 2, true},  {"ColorBomb", "ColorBomb", 3, false},
                        {"RainbowHeart", "RainbowHeart", 4, false}, {"Ladybird", "Ladybird", 5, true}};
  Build(6, 6);
  engine::Log::Capture log;
  for (int k = 0; k < 6; ++k)
    for (int id = 0; id < 6; ++id) {
      const Kind& kind = kinds[k];
      Chip& c = Power(k, id, kind.powerup, id);
      EXPECT_EQ(c.chipType, kind.chipType) << kind.powerup;
      EXPECT_EQ(c.powerId, kind.powerId) << kind.powerup;
      // Asked for colour 4, a Ladybird must hold id 4, while a ColorBomb must still hold a
      // negative id.
      if (kind.coloured) {
        EXPECT_EQ(c.id, id) << kind.powerup;
      } else {
        EXPECT_LT(c.id, 0) << kind.powerup << " never matches";
      }
      if (k == 1 || k == 2) {
        const CrossBomb* b = c.object().Get<CrossBomb>();
        EXPECT_EQ(b->h, k == 1);
        EXPECT_EQ(b->v, k == 2);
      }
    }
  // Each line logged while the 36 pieces were made is a failure of its own.
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
  EXPECT_TRUE(BoardIsConsistent(true));
}

TEST_F(PieceTemplatesTest, EveryEffectTemplateCarriesItsComponent) {
  Build(1, 1);
  const std::pair<const char*, const char*> effects[] = {
      {"CrossCrossMixEffect", ""}, {"SimpleSimpleMixEffect", ""}, {"ColorColorMixEffect", ""},
      {"SimpleCrossMixEffect", ""}, {"CrossColorMixEffect", "CrossBomb"}, {"SimpleColorMixEffect", "SimpleBomb"},
      {"SimpleChipColorMixEffect", ""}};
  for (const auto& [name, target] : effects) {
    engine::Object* o = content->GetItem(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_NE(o->Get<BombMixEffect>(), nullptr) << name;
    EXPECT_NE(o->Get<Chip>(), nullptr) << name;
    // Only an effect carrying a ColorBombMixEffect has a targetBomb to compare.
    if (auto* c = o->Get<ColorBombMixEffect>()) {
      EXPECT_EQ(c->targetBomb, target) << name;
    }
    engine::Scene::Destroy(o);
  }
  EXPECT_NE(content->GetItem("Lightning"), nullptr);
}

}  // namespace
}  // namespace pieces_test
