#pragma once
// What every piece kind shares: the Chip on its object (which the piece stamps with its
// kind when the object is made), its share of the session's matching count while its
// destruction acts on the board, and effects made at a world position.
#include <string_view>

#include "board/piece_matching.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class Chip;

class Piece : public engine::Component {
 public:
  engine::Ref<Chip> chip;

  // Each true adds 1 to PlayState::matching and each false takes 1, as they come.
  bool matching() const { return matching_.get(); }
  void SetMatching(bool value) { matching_.Set(value); }

  void Awake() override;
  // A piece removed mid-work gives its share back once; override and call this.
  void OnDestroy() override;

  // The catalogue's effect of that name at a world position; null when there is none.
  static engine::Object* Effect(std::string_view name, engine::Vec2 position);

 protected:
  explicit Piece(const char* chipType) : chipType_(chipType) {}

  PieceMatching matching_;

 private:
  const char* chipType_;
};
