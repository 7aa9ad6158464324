#pragma once
// One short card for each new thing a level brings (Welcome::Topics), and for each booster
// from the level its card names: shown once the level's start is over (its goal has been
// shown and the board is still), one after the other, at most `perLevel` a level (the rest
// wait for a later one). Scaled time stands still while a card is up; "Got it" marks it
// seen in the store.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

class LevelProfile;

class WelcomeCards : public engine::Component {
 public:
  struct Card {
    std::string topic;
    std::string title;
    std::string text;
    engine::SpriteRef icon;
    int fromLevel = 0;  // not 0: a booster's card, due on the first level from this one
  };
  std::vector<Card> cards;
  int perLevel = 2;
  engine::Ref<engine::Object> view;  // the card, shown while one is up
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> body;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> gotIt;

  // The cards due on this level for a player who has seen what the store says.
  std::vector<const Card*> Due(const LevelProfile& level) const;
  bool showing() const { return showing_ != nullptr; }
  // A card is up, or one is waiting for the board to settle.
  static bool Busy();
  // The level's goal has been shown, its board is up and still.
  static bool LevelUnderWay();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(const Card& card);
  void Next();
  void Resume();
  static inline engine::PerWorld<WelcomeCards*> main_{nullptr};
  std::vector<const Card*> due_;
  bool goalShown_ = false;  // since the board was built
  const Card* showing_ = nullptr;
  float timeScale_ = 1;
  bool paused_ = false;
};
