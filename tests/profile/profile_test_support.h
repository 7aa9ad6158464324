#pragma once
// A profile database in a fresh temp folder, a pinned clock and a pinned time zone, so the
// stored texts of a test are the same on every machine.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/sqlite_store.h"
#include "support/temp_folder.h"

namespace profile_test {

// 2021-03-08 14:05:09 UTC.
constexpr int64_t kNowTicks = 637'508'091'090'000'000;
constexpr int64_t kUtcBit = int64_t{1} << 62;

class TimeZoneGuard {
 public:
  explicit TimeZoneGuard(const char* zone) {
    if (const char* old = getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneGuard() {
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  TimeZoneGuard(const TimeZoneGuard&) = delete;
  TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Counts commits, which is how many times the profile was written.
class CountingStore : public engine::SqliteStore {
 public:
  using SqliteStore::SqliteStore;
  bool Save() override {
    ++saves;
    return SqliteStore::Save();
  }
  int saves = 0;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reopen();
    engine::Clock::Set(&clock_);
  }
  void TearDown() override {
    store_.reset();
  }
  // Closes the database and opens it again, as the next run of the game would.
  CountingStore& Reopen() {
    engine::KeyValueStore::SetCurrent(nullptr);
    store_.reset();
    store_ = std::make_unique<CountingStore>(dir_ / "profile.db");
    EXPECT_TRUE(store_->IsPersistent());
    engine::KeyValueStore::SetCurrent(store_.get());
    return *store_;
  }
  CountingStore& store() { return *store_; }

  TimeZoneGuard zone_{"UTC0"};
  engine::FixedClock clock_{engine::DateTime(kNowTicks, engine::DateTimeKind::Utc)};
  test_support::TempFolder dir_;
  std::unique_ptr<CountingStore> store_;
};

}  // namespace profile_test
