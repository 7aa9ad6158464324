#pragma once
// What the session asks of the player's profile and of the full-screen advertisements: the
// win recorded, packs and seeds paid for more moves or time, an advertisement now and then.
// The profile's layer installs its account when its service wakes; without one the session
// records nothing, sells nothing and shows no advertisement.
#include <functional>
#include "engine/world.h"

class PlayerAccount {
 public:
  enum class Paid { Yes, ShortOfSeeds, NoProfile };

  // The level won with this score: the next level opens when this was the newest, the score
  // is kept, and the profile is written to the device at once.
  virtual void RecordWin(int level, int score) = 0;
  // Keeps the score when it beats the level's stored best; whether it did.
  virtual bool KeepBestScore(int level, int score) = 0;
  // The profile holds at least one pack of the item.
  virtual bool HoldsPack(const char* item) const = 0;
  // One pack of the item when the profile holds one, else the price in seeds.
  virtual Paid Pay(const char* item, int price) = 0;
  virtual int Seeds() const = 0;
  // A full-screen advertisement is ready; showing it, `after` runs when it closes.
  virtual bool AdReady() const = 0;
  virtual void ShowAd(std::function<void()> after) = 0;
  // One more win: every so many of them an advertisement is shown.
  virtual void CountWinForAds() = 0;

  static void Install(PlayerAccount* account) { installed_() = account; }
  static PlayerAccount* Installed() { return installed_(); }

 protected:
  ~PlayerAccount() = default;

 private:
  static inline engine::PerWorld<PlayerAccount*> installed_{nullptr};
};
