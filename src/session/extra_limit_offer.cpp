/*
 * Sets up the offer of more moves or time to suit the level's limitation: which button shows, the
 * prices on the labels, and whether the video is offered to a player short of seeds.
 */
#include "session/extra_limit_offer.h"

#include "board/level_profile.h"
#include "session/player_account.h"
#include "session/session_assistant.h"

namespace {

std::string WithPrice(std::string text, int price) {
  // Replaces the first {0} only: "For {0}" with 12 becomes "For 12". Text without it stays as it
  // is.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(price));
  return text;
}

// Without the player's account there are no seeds to count.
int Seeds() {
  const PlayerAccount* account = PlayerAccount::Installed();
  return account ? account->Seeds() : 0;
}

}  // namespace

void ExtraLimitOffer::Refresh() {
  const LevelProfile* level = LevelProfile::main();
  const SessionAssistant* session = SessionAssistant::main();
  const bool moves = level && level->limitation == Limitation::Moves;
  const bool time = level && level->limitation == Limitation::Time;
  if (engine::Object* o = movesButton.get()) o->SetActive(moves);
  if (engine::Object* o = timeButton.get()) o->SetActive(time);
  // Without a session there are no prices, so labels and video button keep their state.
  if (!session) return;
  if (engine::Text* t = movesLabel.get()) t->text = WithPrice(movesText, session->extraMovesPrice);
  if (engine::Text* t = timeLabel.get()) t->text = WithPrice(timeText, session->extraTimePrice);
  const int price = moves ? session->extraMovesPrice : session->extraTimePrice;
  // With a price of 50, 49 seeds show the button and 50 hide it.
  if (engine::Object* o = videoButton.get()) o->SetActive((moves || time) && Seeds() < price);
}
