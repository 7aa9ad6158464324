#pragma once
// What the player keeps between runs: the level reached, the best score of every level and
// the item counts (the soft currency "seed", extra moves and time, boosters). A plain record;
// UserProfileUtils stores it and ProfileAssistant owns the live one.
#include <string>

#include "engine/datetime.h"
#include "profile/ordered_table.h"

class UserProfile {
 public:
  // One item count seen through the indexer: profile["seed"] reads, profile["seed"] = 5
  // writes, profile["seed"] += 5 reads and then writes (each side asks for its own save).
  // Use it at once; `auto c = profile["seed"]` keeps the proxy, not the count.
  class ItemCount {
   public:
    ItemCount(UserProfile& profile, std::string id) : profile_(profile), id_(std::move(id)) {}
    operator int() const { return profile_.GetItem(id_); }
    ItemCount& operator=(int count) {
      profile_.SetItem(id_, count);
      return *this;
    }
    ItemCount& operator=(const ItemCount& other) { return *this = static_cast<int>(other); }
    ItemCount& operator+=(int amount) { return *this = profile_.GetItem(id_) + amount; }
    ItemCount& operator-=(int amount) { return *this = profile_.GetItem(id_) - amount; }

   private:
    UserProfile& profile_;
    std::string id_;
  };

  engine::DateTime lastSave;  // set to UTC now by every write
  std::string name;
  int currentLevel = 1;  // levels above it are locked
  engine::DateTime nextLiveTime;
  OrderedTable<std::string, int> inventory;  // item id -> count
  OrderedTable<int, int> score;              // level number -> best score

  // These three boosters are granted at this count the first time they are read.
  static constexpr int defaultBoosterCount = 3;
  static bool IsDefaultBooster(const std::string& id);

  ItemCount operator[](std::string id) { return ItemCount(*this, std::move(id)); }
  // Read side: a default booster that is missing is added at 3; another missing id gives 0
  // and changes nothing. A present (or just granted) item asks for a deferred save.
  int GetItem(const std::string& id);
  // Write side: adds the id when missing, sets the count, asks for a deferred save.
  void SetItem(const std::string& id, int count);

  int GetScore(int levelNumber) const;  // 0 when none is stored
  // Keeps the larger of the stored best (0 when none) and value.
  void SetScore(int levelNumber, int value);

  // Level 1 at most and no item count above 0: a player who has not started yet.
  bool IsEmpty() const;
  // One diagnostic line: name, level, number of scores, last save, next live date.
  std::string ToString() const;
};
