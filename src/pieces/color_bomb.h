#pragma once
// The colour bomb: picks a colour and destroys every chip of it on the board, drawing a
// bolt from itself to each. Play is paused while the bolts land.
#include "board/chip.h"
#include "engine/animation.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/piece.h"
#include "pieces/play_pause.h"

class ColorBomb : public Piece, public DangerousPiece {
 public:
  engine::Color color = engine::Color::White();  // of its bolts
  engine::Ref<engine::Animation> anim;

  static constexpr float boltGap = 0.03f;  // seconds between two bolts
  static constexpr float hitGap = 0.02f;   // between two chips destroyed

  ColorBomb() : Piece("ColorBomb") {}

  // Answers "DestroyChipFunction".
  void DestroyChipFunction();
  ChipList& GetDangeredChips(ChipList& list) override;

  void Awake() override;
  void OnDestroy() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Blast();
  PlayPause pause_;
};
