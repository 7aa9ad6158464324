#pragma once
// The common part of every piece on the board: colour and kind, the accelerating motion
// that follows the cell owning the chip, arrival reported to that cell, and the start of the
// piece's own destruction through the message "DestroyChipFunction".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/side.h"
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class Chip;
class Cell;
class ChipHolder;

using ChipList = std::vector<engine::Ref<Chip>>;

// A special piece (bombs, colour bomb, rainbow heart) answers which chips setting it off
// takes with it; Chip::GetDangeredChips hands the list to the one on its object.
class DangerousPiece {
 public:
  virtual ChipList& GetDangeredChips(ChipList& list) = 0;

 protected:
  ~DangerousPiece() = default;
};

class Chip : public engine::Component {
 public:
  engine::Ref<ChipHolder> parentCell;
  std::string chipType = "None";  // written by the piece behaviour
  int id = 0;                     // colour 0..5; 10 matches any colour; negative never matches
  int powerId = 0;                // 0 none, 1 SimpleBomb, 2 CrossBomb, 3 ColorBomb, 4 RainbowHeart, 5 Ladybird
  bool move = false;              // travelling towards its cell
  bool destroyable = true;
  int movementID = 0;             // taken when it last came to rest
  bool canMove = true;
  engine::Vec2 impulse;           // push from nearby explosions
  engine::Vec2 moveVector;        // this frame's velocity
  bool destroying = false;
  float velocity = 1;
  float acceleration = 20;
  bool canHide = false;           // shrinking out of the board
  engine::Ref<engine::Animation> anim;
  engine::Vec2 lastPosition;

  static constexpr float velocityLimit = 7.0f;
  // The draw order of a chip shrinking away: above the chips at rest and falling (10), so
  // the one that falls into its cell passes behind it.
  static constexpr int kLeavingOrder = 11;
  static inline const std::array<std::string, 6> chipTypes{"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
  static constexpr std::array<engine::Color, 6> colors{{{0.75f, 0.3f, 0.3f, 1},
                                                        {0.3f, 0.75f, 0.3f, 1},
                                                        {0.3f, 0.5f, 0.75f, 1},
                                                        {0.75f, 0.75f, 0.3f, 1},
                                                        {0.75f, 0.3f, 0.75f, 1},
                                                        {0.75f, 0.6f, 0.3f, 1}}};

  // Every chip that has woken, until it goes; in no particular order. For the few that
  // need every chip of the scene often: walking the whole scene for them costs far more.
  static const std::vector<Chip*>& all() { return all_(); }

  bool IsMatchable() const { return id >= 0 && !destroying && !move; }
  // Tells the board that id, move or destroying changed on this chip; every write of them
  // outside Chip is followed by this call (see BoardChanges).
  void StateChanged() const;
  bool IsGravity() const { return !destroying && !move; }  // at rest

  // The cell of the holder that owns this chip, or null.
  Cell* cell() const;
  // Sitting on its cell's position (gravity and teleports move only chips in place).
  bool InPlace() const;
  static bool SamePlace(engine::Vec2 a, engine::Vec2 b);

  void OnHit();
  void ParentRemove();
  void DestroyChip();
  // Off the board without the piece's destruction: shrinks away and is removed.
  void HideChip(bool collection);
  void SetScore(float s);
  void Flashing(int eventCount);
  // Pushes every chip within radius away from center, harder the closer it is.
  static void PushFrom(engine::Vec2 center, float radius, float force);
  // Adds the chips that destroying this one takes with it; a list holding it comes back as is.
  ChipList& GetDangeredChips(ChipList& list);
  // The value of destroying this chip for the goal of the level in play; defined with the
  // match analysis.
  int GoalValue();
  static int GoalValue(int powerId);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const engine::MessageTable* Messages() const override;

 private:
  static inline engine::PerWorld<std::vector<Chip*>> all_;
  size_t allIndex_ = 0;
  // The holder and parent object of the last frame Motion found the chip at rest on its
  // holder's origin; Update skips Motion while nothing of that has changed.
  std::optional<engine::Handle> restingOn_;
  const engine::Object* restingUnder_ = nullptr;

  void Motion(float dt);
  engine::Routine FlashingRoutine(int eventCount);
};
