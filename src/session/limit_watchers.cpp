// The level's limit, a number of moves or of seconds, and what happens when it runs out
// before the goal: the offer of more ("NoMoreMoves") bought with a pack or with seeds, or
// the end.
#include <algorithm>

#include "board/chip.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/audio_assistant.h"
#include "services/game_pause_object.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/limit_watcher.h"
#include "session/player_account.h"
#include "session/session_pages.h"

namespace {

// The offer waits this long on a still board; the limit is over after this long still.
constexpr float kOfferSettle = 0.5f;
constexpr float kLimitSettle = 1;
// The offer page is looked at this often while it is open.
constexpr double kOfferPoll = 0.5;
// The clock warns over its last seconds.
constexpr float kWarningSeconds = 5;

void ShowOffer() {
  if (UIAssistant::main()) UIAssistant::main()->ShowPage("NoMoreMoves");
  AudioAssistant::Shot("NoMoreMoves");
}

bool AnyChipDestroying() {
  for (const Chip* c : engine::Scene::FindAll<Chip>())
    if (c->destroying) return true;
  return false;
}

// More of a limit the level does not have would be paid for nothing.
bool LimitIs(Limitation limit) { return !LevelProfile::main() || LevelProfile::main()->limitation == limit; }

bool PageShown(const char* page) { return UIAssistant::main() && UIAssistant::main()->currentPage == page; }

bool HoldsPack(const char* item) {
  const PlayerAccount* account = PlayerAccount::Installed();
  return account && account->HoldsPack(item);
}

using Paid = PlayerAccount::Paid;
Paid Pay(const char* item, int price) {
  PlayerAccount* account = PlayerAccount::Installed();
  return account ? account->Pay(item, price) : Paid::NoProfile;
}

bool AdReady() {
  const PlayerAccount* account = PlayerAccount::Installed();
  return account && account->AdReady();
}

void ShowAdThenOffer() {
  if (PlayerAccount* account = PlayerAccount::Installed()) account->ShowAd(ShowOffer);
}

// Whether the interface has shown a page other than the bare board since it was made.
class PagesWatch {
 public:
  PagesWatch()
      : listener_(UIAssistant::onShowPage().Add([this](const std::string& page) { left_ = left_ || page != "Field"; })) {}
  ~PagesWatch() { UIAssistant::onShowPage().Remove(listener_); }
  PagesWatch(const PagesWatch&) = delete;
  PagesWatch& operator=(const PagesWatch&) = delete;
  bool leftTheBoard() const { return left_; }

 private:
  bool left_ = false;
  int listener_;
};

// Until the offer is answered or the goal is met after all. A detour from the offer (the
// store) that comes back to the bare board finds the offer open again; an advertisement in
// front of the offer at first leaves the board's page as it is.
engine::Routine AwaitAnswer(const PlayState& session, const PagesWatch& pages) {
  while (session.wait && !session.reachedTheTarget) {
    co_await engine::Seconds{kOfferPoll};
    if (session.wait && !session.reachedTheTarget && pages.leftTheBoard() && PageShown("Field") &&
        Panel::uiAnimation() == 0)
      ShowOffer();
  }
}

// One second on the level's clock: game time that passes while no pausing overlay (the pause
// page, a shop, the offer, the level's banner) is up. With none up it ends on the very frame
// a plain one-second wait would.
engine::Until ClockSecond() {
  const double start = engine::Time::time();
  return engine::Until{[until = start + 1, last = start]() mutable {
    const double now = engine::Time::time();
    if (GamePauseObject::activeObjectsCount() > 0) until += now - last;
    last = now;
    return now >= until;
  }};
}

}  // namespace

engine::Routine LimitWatcher::MovesLimitation() {
  state_.outOfLimit = false;
  while (state_.movesCount > 0) {
    while (state_.movesCount > 0) co_await engine::NextFrame{};
    co_await engine::Until{[this] { return state_.CanIWait(); }};
    co_await engine::Seconds{kOfferSettle};
    if (state_.reachedTheTarget) break;

    ++state_.overCount;
    // A page asked for while a panel moves would be dropped and the offer never seen.
    while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
    // The last cascade may still reach the goal meanwhile: then there is nothing to offer.
    if (state_.reachedTheTarget) break;
    const PagesWatch pages;
    ShowOffer();
    if (AdReady() && state_.overCount % 2 == 0) ShowAdThenOffer();
    state_.wait = true;
    co_await AwaitAnswer(state_, pages);
    if (state_.reachedTheTarget) {
      state_.wait = false;
      break;
    }
  }
  co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kLimitSettle);
  state_.outOfLimit = true;
  state_.limitationRoutineIsOver = true;
}

engine::Routine LimitWatcher::TimeLimitation() {
  state_.outOfLimit = false;
  // The clock ticks in whole seconds of unchanged game speed, stands still under the pausing
  // overlays, and stops with the goal.
  while (state_.timeLeft > 0 && !state_.targetRoutineIsOver) {
    if (engine::Time::timeScale() == 1) state_.timeLeft -= 1;
    state_.timeLeft = std::max(state_.timeLeft, 0.f);
    if (state_.timeLeft <= kWarningSeconds) AudioAssistant::Shot("TimeWarning");
    co_await ClockSecond();
    if (state_.timeLeft > 0) continue;

    do {
      co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kLimitSettle);
    } while (AnyChipDestroying());
    if (state_.reachedTheTarget) continue;

    ++state_.overCount;
    while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
    if (state_.reachedTheTarget) continue;
    const PagesWatch pages;
    if (AdReady() && state_.overCount % 2 == 1)
      ShowAdThenOffer();
    else
      ShowOffer();
    state_.wait = true;
    co_await AwaitAnswer(state_, pages);
    state_.wait = false;
  }
  co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kLimitSettle);
  if (state_.timeLeft <= 0) state_.outOfLimit = true;
  state_.limitationRoutineIsOver = true;
}

bool LimitWatcher::PayForMore(const char* item, int price) {
  // Seeds buy more only while the offer waits for an answer: a stray press once the goal is
  // met (the offer still on its way out) neither charges nor opens the store.
  if ((!state_.wait || state_.reachedTheTarget) && !HoldsPack(item)) return false;
  const Paid paid = Pay(item, price);
  // The store is where seeds are had; its way back leads to the offer, which waits.
  if (paid == Paid::ShortOfSeeds) pages_.ShowPageWhenStill("Store");
  return paid == Paid::Yes;
}

void LimitWatcher::AddExtraMoves() {
  if (!state_.isPlaying || !LimitIs(Limitation::Moves) || !PayForMore("move", movesPrice_)) return;
  state_.movesCount += extraMoves;
  engine::Log::Debug("add move");
  Continue();
}

void LimitWatcher::AddExtraTime() {
  if (!state_.isPlaying || !LimitIs(Limitation::Time) || !PayForMore("time", timePrice_)) return;
  state_.timeLeft += extraSeconds;
  Continue();
}

void LimitWatcher::Continue() {
  pages_.ShowPageWhenStill("Field");
  state_.wait = false;
}

float LimitWatcher::GetResource() const {
  const LevelProfile* level = LevelProfile::main();
  if (!level) return 1;
  switch (level->limitation) {
    case Limitation::Time: return level->duration > 0 ? state_.timeLeft / static_cast<float>(level->duration) : 0;
    case Limitation::Moves:
      return level->moveCount > 0 ? static_cast<float>(state_.movesCount) / static_cast<float>(level->moveCount) : 0;
    default: return 1;
  }
}
