/*
 * Queues the cards a player has not seen when a board is built, then shows them one at a time once
 * play is at rest. The board-built handler fills due_, Update takes the first card when
 * LevelUnderWay allows it, and the button's Next marks it seen and either shows the following card
 * or closes the view. Show and Resume share paused_ and timeScale_, so a run of cards stops scaled
 * time once and restores it once.
 */
#include "welcome/welcome_cards.h"

#include <algorithm>

#include "board/board_events.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/audio_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "welcome/welcome.h"

std::vector<const WelcomeCards::Card*> WelcomeCards::Due(const LevelProfile& level) const {
  const std::vector<std::string> topics = Welcome::Topics(level);
  std::vector<const Card*> out;
  for (const Card& c : cards) {
    if (static_cast<int>(out.size()) >= perLevel) break;
    const bool here = c.fromLevel > 0 ? level.level >= c.fromLevel : std::ranges::find(topics, c.topic) != topics.end();
    // Seen cards take no place in the count: with perLevel 2 and the first of three matching cards
    // seen, the other two are returned, in the order of `cards`.
    if (here && !Welcome::Seen(c.topic)) out.push_back(&c);
  }
  return out;
}

bool WelcomeCards::Busy() { return main_() && (main_()->showing_ || !main_()->due_.empty()); }

bool WelcomeCards::LevelUnderWay() {
  if (!main_() || !main_()->goalShown_ || Panel::uiAnimation() > 0) return false;
  // The goal's panel has gone again (the page keeps its name), and nothing else came up.
  const engine::Object* goal = engine::Scene::Find("TargetPanel");
  const std::string page = UIAssistant::main() ? UIAssistant::main()->currentPage : "";
  const PlayState* session = PlayState::Current();
  return (!goal || !goal->activeInHierarchy()) && (page == "TargetPanel" || page == "Field") && session &&
         session->CanIWait();
}

void WelcomeCards::Awake() {
  main_() = this;
  if (engine::Object* v = view.get()) v->SetActive(false);
  if (engine::Button* b = gotIt.get()) b->onClick.Add(*this, [this] { Next(); });
  UIAssistant::onShowPage().Add(*this, [this](const std::string& page) {
    if (page == "TargetPanel") goalShown_ = true;
  });
  BoardEvents::boardBuilt().Add(*this, [this] {
    goalShown_ = false;
    due_.clear();
    // The queue points into `cards`, so that vector must not be changed while cards wait or show.
    if (Welcome::enabled() && LevelProfile::main()) due_ = Due(*LevelProfile::main());
  });
}

void WelcomeCards::Update() {
  if (showing_ || due_.empty() || !LevelUnderWay()) return;
  const Card* card = due_.front();
  due_.erase(due_.begin());
  Show(*card);
}

void WelcomeCards::Show(const Card& card) {
  showing_ = &card;
  if (engine::Text* t = title.get()) t->text = card.title;
  if (engine::Text* t = body.get()) t->text = card.text;
  if (engine::Image* i = icon.get()) i->sprite = card.icon;
  if (engine::Object* v = view.get()) v->SetActive(true);
  // Only the first card of a run saves the scale; a second would save 0, and Resume would leave
  // time stopped.
  if (!paused_) {
    paused_ = true;
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  }
  AudioAssistant::Shot("CardShow");
}

void WelcomeCards::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine::Time::SetTimeScale(timeScale_);
}

void WelcomeCards::Next() {
  if (!showing_) return;
  Welcome::MarkSeen(showing_->topic);
  showing_ = nullptr;
  if (!due_.empty()) {
    const Card* card = due_.front();
    due_.erase(due_.begin());
    Show(*card);
    return;
  }
  if (engine::Object* v = view.get()) v->SetActive(false);
  Resume();
}

// A card cut off here is not marked seen, so it can come due again.
void WelcomeCards::OnDisable() {
  showing_ = nullptr;
  Resume();
}

void WelcomeCards::OnDestroy() {
  if (main_() == this) main_() = nullptr;
}
