// The words labels are filled from: one live game value each, as text.
#include <string>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "board/cell.h"
#include "boosters/booster_button.h"
#include "engine/scene.h"
#include "profile/store_assistant.h"
#include "profile/profile_assistant.h"
#include "session/session_assistant.h"
#include "ui/live_label.h"

namespace {

// Counts the live components of one type by searching the scene on each read, so nothing has to be
// kept in step when a piece appears or goes. The cost comes back with every label refresh that
// uses such a word.
template <class T>
std::string CountOf() {
  return std::to_string(engine::Scene::FindAll<T>().size());
}

// The word's text from the session, or empty without one.
template <class F>
LiveLabel::Word FromSession(F read) {
  // The session is looked up when the word is read, not when the table is filled. The table may
  // therefore be filled before a session exists, and one entry serves every later session.
  return [read] { return SessionAssistant::main() ? read(*SessionAssistant::main()) : std::string(); };
}
// The same late lookup for the level: its words work with a level loaded and no session yet.
template <class F>
LiveLabel::Word FromLevel(F read) {
  return [read] { return LevelProfile::main() ? read(*LevelProfile::main()) : std::string(); };
}
template <class F>
LiveLabel::Word FromSelectedBooster(F read) {
  // SelectedItem gives null when there is no item to describe, and the label's placeholder then
  // stays blank.
  return [read] {
    const StoreAssistant::ItemInfo* item = BoosterButton::SelectedItem();
    return item ? read(*item) : std::string();
  };
}

std::string BestScore() {
  // The score needs a level to name it and a loaded profile to hold it; lacking either gives an
  // empty word, not a "0".
  if (!LevelProfile::main() || !ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) return {};
  return std::to_string(ProfileAssistant::main()->localProfile->GetScore(LevelProfile::main()->level));
}

// Joins the session's colour counts into one word, so a single placeholder shows them all. Counts
// of 5, 0 and -2 give "5,0,0": a count below zero is shown as 0, and every slot keeps its place in
// the list.
std::string ColorCollections(const SessionAssistant& s) {
  std::string out;
  for (int count : s.state.countOfEachTargetCount) {
    if (!out.empty()) out += ",";
    out += std::to_string(count > 0 ? count : 0);
  }
  return out;
}

}  // namespace

int LiveLabel::GetListChest() {
  int count = 0;
  for (const Chest* chest : engine::Scene::FindAll<Chest>())
    if (chest->chipId == 0) ++count;
  return count;
}

void LiveLabel::Initialize() {
  if (initialized()) return;
  // Set before the table is filled; GetWord and Awake both call this function, so whichever comes
  // first does the work. Flag and table are both held per world, so each world fills its own.
  initialized() = true;
  using S = const SessionAssistant&;
  using L = const LevelProfile&;
  using Item = const StoreAssistant::ItemInfo&;
  // emplace keeps an entry that is already there: a key listed twice would keep its first word,
  // with no error.
  words().emplace("CurrentLevel", FromLevel([](L l) { return std::to_string(l.level); }));
  words().emplace("CurrentScore", FromSession([](S s) { return std::to_string(s.state.score); }));
  words().emplace("FirstStarScore", FromLevel([](L l) { return std::to_string(l.firstStarScore); }));
  words().emplace("SecondStarScore", FromLevel([](L l) { return std::to_string(l.secondStarScore); }));
  words().emplace("ThirdStarScore", FromLevel([](L l) { return std::to_string(l.thirdStarScore); }));
  words().emplace("BestScore", &BestScore);
  words().emplace("BlockCount", &CountOf<Block>);
  words().emplace("BlockCountTotal", FromSession([](S s) { return std::to_string(s.state.blockCountTotal); }));
  words().emplace("JellyCount", &CountOf<Jelly>);
  words().emplace("WeedCount", &CountOf<Weed>);
  words().emplace("WoodCount", &CountOf<WoodBlock>);
  words().emplace("WeedGoldCount", &CountOf<WeedGold>);
  // Counts cells, not WeedGold pieces, so the total is the number of cells while WeedGoldCount is
  // the number of pieces.
  words().emplace("WeedGoldTotal", &CountOf<Cell>);
  // The count comes from the session and the total from the level's record, so without a session
  // only the first is blank.
  words().emplace("SugarCount", FromSession([](S s) { return std::to_string(s.state.targetSugarDropsCount); }));
  words().emplace("SugarCountTotal", FromLevel([](L l) { return std::to_string(l.targetSugarDropsCount); }));
  words().emplace("ChestCount", [] { return std::to_string(GetListChest()); });
  words().emplace("CurrentMoves", FromSession([](S s) { return std::to_string(s.state.movesCount); }));
  words().emplace("CurrentTime", FromSession([](S s) { return GameUtils::ToTimerFormat(s.state.timeLeft); }));
  words().emplace("WaitingStatus", [] { return GameUtils::waitingStatus(); });
  words().emplace("TargetModeName", FromSession([](S s) { return s.GetTargetModeName(); }));
  words().emplace("BoosterSelectedName", FromSelectedBooster([](Item i) { return i.name; }));
  words().emplace("BoosterSelectedPackDescription", FromSelectedBooster([](Item i) { return i.description; }));
  words().emplace("ColorCollections", FromSession(&ColorCollections));
}
