#pragma once
// Small boards made in code for the piece tests: the board fixture's cells (their gravity
// drivers off, so nothing moves unless a test moves it) and pieces built as the templates
// build them, a Chip and a piece component on one object.
#include <gtest/gtest.h>

#include <string>

#include "../board/board_fixture.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/sprite.h"
#include "pieces/pieces_register.h"

namespace pieces_test {

// Counts the underlay damage messages sent to its object.
class UnderlayProbe : public engine::Component {
 public:
  int jelly = 0;
  int wood = 0;
  void JellyCrush() { ++jelly; }
  void WoodCrush() { ++wood; }
  const engine::MessageTable* Messages() const override {
    static const engine::MessageTable t = engine::MessageTable::Of<UnderlayProbe>(
        engine::On("JellyCrush", &UnderlayProbe::JellyCrush), engine::On("WoodCrush", &UnderlayProbe::WoodCrush));
    return &t;
  }
};

class PiecesTest : public board_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterPieces();
  }

  void Build(int w, int h) {
    BoardTest::Build(w, h);
    for (const auto& entry : Cell::all()) entry.second->cellGravity->SetEnabled(false);
  }

  // A piece of kind P standing in cell (x, y), with a sprite renderer and, when asked, a
  // "Minimizing" clip of that length.
  template <class P>
  P& Place(int x, int y, int id, float minimizing = 0) {
    Cell& cell = CellAt(x, y);
    engine::Object& o = engine::Scene::Create("Piece");
    o.SetActive(false);
    o.transform.SetPosition(cell.transform().position());
    o.Add<engine::SpriteRenderer>();
    if (minimizing > 0) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = "Minimizing";
      clip->length = minimizing;
      auto& anim = o.Add<engine::Animation>();
      anim.playAutomatically = false;
      anim.AddClip(clip);
    }
    Chip& chip = o.Add<Chip>();
    chip.id = id;
    P& piece = o.Add<P>();
    o.SetActive(true);
    cell.SetChip(&chip);
    return piece;
  }

  // Whole frames covering that many seconds, and one more.
  static void Seconds(float s) { Frames(static_cast<int>(s / board_test::kDt + 0.5f) + 1); }

  int matching() const { return session->state.matching(); }
};

}  // namespace pieces_test
