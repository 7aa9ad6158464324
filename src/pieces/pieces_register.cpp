/*
 * Makes the piece, bolt and mix effect classes known to the engine's component registry under
 * string names, in a single pass guarded by a static flag. The board's own types are registered
 * first.
 */
#include "pieces/pieces_register.h"

#include "board/board_register.h"
#include "engine/component_registry.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/color_bomb.h"
#include "pieces/cross_bomb.h"
#include "pieces/ladybird.h"
#include "pieces/lightning.h"
#include "pieces/mix_effects.h"
#include "pieces/rainbow_heart.h"
#include "pieces/simple_bomb.h"
#include "pieces/simple_chip.h"
#include "pieces/stone_chip.h"
#include "pieces/sugar_chip.h"

void RegisterPieces() {
  static bool done = false;
  if (done) return;
  // Set before any registering, so that a call made again from inside RegisterBoardCore would
  // return at once rather than start over.
  done = true;
  RegisterBoardCore();
  using engine::ComponentType;
  ComponentType::Register<SimpleChip>("SimpleChip");
  ComponentType::Register<SugarChip>("SugarChip");
  ComponentType::Register<StoneChip>("StoneChip").Field("level", &StoneChip::level).Field("sprites", &StoneChip::sprites);
  ComponentType::Register<SimpleBomb>("SimpleBomb").Field("level", &SimpleBomb::level);
  ComponentType::Register<CrossBomb>("CrossBomb").Field("h", &CrossBomb::h).Field("v", &CrossBomb::v);
  ComponentType::Register<ColorBomb>("ColorBomb").Field("color", &ColorBomb::color);
  ComponentType::Register<RainbowHeart>("RainbowHeart");
  // Only fields meant to be authored are listed; birth, target and targeting are run-time state
  // that the ladybird sets for itself.
  ComponentType::Register<Ladybird>("Ladybird").Field("directionSprite", &Ladybird::directionSprite);
  // The bolt's start and end are left out because CreateLightning supplies them for each bolt, and
  // it overwrites bend and color too.
  ComponentType::Register<Lightning>("Lightning")
      .Field("bend", &Lightning::bend)
      .Field("color", &Lightning::color)
      .Field("sortingLayer", &Lightning::sortingLayer)
      .Field("sortingOrder", &Lightning::sortingOrder)
      .Field("frequency", &Lightning::frequency);
  ComponentType::Register<BombMixEffect>("BombMixEffect");
  ComponentType::Register<CrossCrossMixEffect>("CrossCrossMixEffect");
  ComponentType::Register<SimpleSimpleMixEffect>("SimpleSimpleMixEffect");
  ComponentType::Register<ColorColorMixEffect>("ColorColorMixEffect");
  ComponentType::Register<SimpleCrossMixEffect>("SimpleCrossMixEffect");
  ComponentType::Register<ColorBombMixEffect>("ColorBombMixEffect").Field("targetBomb", &ColorBombMixEffect::targetBomb);
  // No targetBomb field here, unlike its base: the constructor clears it, and an empty name is
  // what selects plain destruction.
  ComponentType::Register<SimpleChipColorMixEffect>("SimpleChipColorMixEffect");
}
