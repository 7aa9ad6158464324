/*
 * Remembers which lesson topics the player has seen, as one comma-joined string in the store, and
 * works out which topics a level calls for. Seen and MarkSeen read the string afresh on each call,
 * so there is no second copy to keep in step. Topics looks at the level alone and takes no account
 * of what was seen.
 */
#include "welcome/welcome.h"

#include <algorithm>
#include <sstream>

#include "board/field.h"
#include "board/level_goal.h"
#include "board/level_profile.h"
#include "engine/store.h"

namespace {

// Empty pieces are dropped, so "swap,,jelly" gives two topics. A topic must not hold a comma
// itself, or it would come back as two.
std::vector<std::string> SeenList() {
  std::vector<std::string> out;
  std::stringstream text(engine::KeyValueStore::Current().GetString(Welcome::kSeenKey, ""));
  for (std::string topic; std::getline(text, topic, ',');)
    if (!topic.empty()) out.push_back(topic);
  return out;
}

}  // namespace

bool Welcome::Seen(const std::string& topic) {
  const std::vector<std::string> seen = SeenList();
  return std::ranges::find(seen, topic) != seen.end();
}

void Welcome::MarkSeen(const std::string& topic) {
  std::vector<std::string> seen = SeenList();
  // A known topic neither lengthens the list nor costs another save.
  if (std::ranges::find(seen, topic) != seen.end()) return;
  seen.push_back(topic);
  std::string joined;
  for (const std::string& t : seen) joined += (joined.empty() ? "" : ",") + t;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetString(kSeenKey, joined);
  store.Save();
}

// The order is fixed: the goal's topic, then pieces as the scan meets them row by row from y 0,
// then the three board features.
std::vector<std::string> Welcome::Topics(const LevelProfile& level) {
  std::vector<std::string> out;
  // Keeps the first place of a topic, so a jelly goal on a board full of jelly lists it once, at
  // the front.
  auto add = [&out](const std::string& t) {
    if (std::ranges::find(out, t) == out.end()) out.push_back(t);
  };
  switch (level.target) {
    case FieldTarget::Jelly: add("jelly"); break;
    case FieldTarget::Block: add("crate"); break;
    case FieldTarget::Color: add("colours"); break;
    case FieldTarget::SugarDrop: add("sugar"); break;
    case FieldTarget::Wood: add("wood"); break;
    case FieldTarget::Gold: add("gold"); break;
    case FieldTarget::Weed: add("weed"); break;
    case FieldTarget::Chest: add("chest"); break;
    default: break;
  }
  // Held back as flags, so these topics follow the pieces wherever on the board they turn up.
  bool gravity = false, teleport = false, border = false;
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) {
      const int block = level.GetBlock(x, y);
      if (block >= 1 && block <= 3) add("crate");
      if (block == 4) add("weed");
      if (block == 5) add("branch");
      if (block >= 6 && block <= 9) add("chest");
      if (level.GetJelly(x, y) > 0) add("jelly");
      if (level.GetWood(x, y) > 0) add("wood");
      if (level.GetWeedGold(x, y) > 0) add("gold");
      const int chip = level.GetChip(x, y);
      if (chip == Field::sugarCode) add("sugar");
      if (chip == Field::stoneCode) add("stone");
      const int piece = level.GetPowerup(x, y);
      if (piece == 1) add("bomb");
      // Both codes share one lesson.
      if (piece == 2 || piece == 3) add("linebomb");
      if (piece == 4) add("colorbomb");
      gravity = gravity || (level.GetGravity(x, y) >= 1 && level.GetGravity(x, y) <= 3);
      teleport = teleport || level.GetTeleport(x, y) > 0;
      border = border || level.GetBorderV(x, y) || level.GetBorderH(x, y);
    }
  if (gravity) add("gravity");
  if (teleport) add("teleport");
  if (border) add("border");
  return out;
}
