#pragma once
// The combined effects of two swapped special pieces, one component each on the effect
// template the mix table names. Each stands in the cell while it works, holds the session
// back (the matching count, or play paused for the colour-bomb mixes) and lets go once.
#include <string>
#include <vector>

#include "board/chip.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/bomb_mix_effect.h"

// Two line bombs: full-length waves in the four straight directions.
class CrossCrossMixEffect : public BombMixEffect {
 public:
  bool matching() const { return matching_.get(); }
  void SetMatching(bool value) { matching_.Set(value); }

 protected:
  engine::Routine Work() override;
};

// Two area bombs: every cell within three of the effect at once.
class SimpleSimpleMixEffect : public BombMixEffect {
 public:
  static constexpr int radius = 3;

 protected:
  engine::Routine Work() override;
};

// Two colour bombs: the board cleared in growing squares, play paused meanwhile.
class ColorColorMixEffect : public BombMixEffect {
 public:
  static constexpr float stepTime = 0.1f;   // seconds from one square to the next
  static constexpr size_t strikeFrames = 5; // frames a square's cells are struck over

 protected:
  engine::Routine Work() override;

 private:
  bool StillAround();
};

// An area bomb and a line bomb: a cross three cells wide.
class SimpleCrossMixEffect : public BombMixEffect {
 public:
  engine::Ref<engine::Animation> anim;
  static constexpr int reach = 17;  // from any cell to the far edge of an 18 x 18 board

  void Awake() override;

 protected:
  engine::Routine Work() override;
};

// A colour bomb and an area or line bomb: every chip of the effect's colour becomes a bomb
// of targetBomb's kind, then they go off one by one. With no targetBomb each chip of the
// colour is destroyed by its bolt instead.
class ColorBombMixEffect : public BombMixEffect {
 public:
  std::string targetBomb;

  static constexpr float boltGap = 0.1f;  // seconds between two bolts
  static constexpr float fuseGap = 0.2f;  // between two new bombs set off

 protected:
  engine::Routine Work() override;

 private:
  std::string PieceName() const;
};

// A colour bomb and a plain chip: every chip of the plain chip's colour destroyed, each by
// its bolt.
class SimpleChipColorMixEffect : public ColorBombMixEffect {
 public:
  SimpleChipColorMixEffect() { targetBomb.clear(); }
};
