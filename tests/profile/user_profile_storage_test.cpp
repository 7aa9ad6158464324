/*
 * Checks how a profile turns into six stored values and back, and the rules of the profile object
 * that this relies on. Reads and writes without a store argument go to the current store, which
 * the fixture sets and Reopen replaces. The clock is fixed and the time zone pinned, so the stamp
 * put on each write can be compared as exact text. The later tests need no store and work on
 * profiles and number parsing alone.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "profile/user_profile_utils.h"
#include "profile_test_support.h"

namespace profile_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using U = UserProfileUtils;

class UserProfileStorageTest : public StoreTest {};

TEST_F(UserProfileStorageTest, FirstRunReadsDefaults) {
  UserProfile profile = U::ReadProfileFromDevice();
  EXPECT_EQ(profile.currentLevel, 1);
  EXPECT_EQ(profile.name, "");
  EXPECT_EQ(profile.lastSave, DateTime());
  EXPECT_EQ(profile.nextLiveTime, DateTime());
  EXPECT_TRUE(profile.inventory.empty());
  EXPECT_EQ(profile.GetScore(12), 0);
  // Has to come before the indexer is used: reading spoon adds it at 3, after which the profile no
  // longer counts as empty. Reading hand adds nothing.
  EXPECT_TRUE(profile.IsEmpty());

  EXPECT_EQ(profile["spoon"], 3);
  EXPECT_EQ(profile["hand"], 0);
  EXPECT_EQ(U::InventoryToText(profile.inventory), "spoon:3");
  EXPECT_FALSE(profile.IsEmpty());
  EXPECT_TRUE(store().Entries().empty()) << "reading writes nothing";
}

TEST_F(UserProfileStorageTest, RoundTripKeepsEveryFieldAndOrder) {
  UserProfile written;
  // Holds the separators of the inventory and score texts, to show that a name is stored as it is.
  written.name = "Ann; the: \"first\"";
  written.currentLevel = 7;
  written["seed"] = 120;
  written["finger"] = 3;
  written["bombs"] = -2;
  // Levels are set out of order on purpose: the stored text keeps the order of insertion, 3, 1, 2,
  // and does not sort.
  written.SetScore(3, 2310);
  written.SetScore(1, 1840);
  written.SetScore(2, 960);
  U::WriteProfileOnDevice(written);
  // Writing also stamps the caller's profile, so memory and store agree on the time of the last
  // save.
  EXPECT_EQ(written.lastSave, DateTime(kNowTicks, DateTimeKind::Utc));
  // All six keys go out in a single commit.
  EXPECT_EQ(store().saves, 1);

  CountingStore& next = Reopen();
  EXPECT_EQ(next.GetString("Profile_name", "?"), "Ann; the: \"first\"");
  EXPECT_EQ(next.GetInt("Profile_current_level", 0), 7);
  // The packed UTC form is the tick count plus 2^62: 637508091090000000 + 4611686018427387904.
  EXPECT_EQ(next.GetString("Profile_last_save", ""), "5249194109517387904");
  EXPECT_EQ(next.GetString("Profile_next_live_time", ""), "0");
  EXPECT_EQ(next.GetString("Profile_inventory", ""), "seed:120;finger:3;bombs:-2");
  EXPECT_EQ(next.GetString("Profile_score", ""), "3:2310;1:1840;2:960");
  EXPECT_EQ(next.Entries().size(), 6u);

  UserProfile read = U::ReadProfileFromDevice();
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.currentLevel, 7);
  EXPECT_EQ(read.lastSave.Ticks(), kNowTicks);
  EXPECT_EQ(read.lastSave.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(read.nextLiveTime, DateTime());
  EXPECT_EQ(read.inventory, written.inventory);
  EXPECT_EQ(read.score, written.score);
}

TEST_F(UserProfileStorageTest, EmptyTablesAreEmptyTexts) {
  UserProfile profile;
  U::WriteProfileOnDevice(profile);
  // The fallback "?" would show if the key were missing; an empty table still has to be written,
  // as empty text.
  EXPECT_EQ(store().GetString("Profile_inventory", "?"), "");
  EXPECT_EQ(store().GetString("Profile_score", "?"), "");
  EXPECT_EQ(store().GetInt("Profile_current_level", 0), 1);
}

TEST_F(UserProfileStorageTest, StoredLevelZeroReadsAsOne) {
  store().SetInt("Profile_current_level", 0);
  EXPECT_EQ(U::ReadProfileFromDevice().currentLevel, 1);
}

// The packed form of each kind, as stored by this game or an older one, read and written back.
struct PackedCase {
  const char* name;
  const char* stored;
  int64_t ticks;  // as the reader sees them (local values in the reader's zone)
  DateTimeKind kind;
  // Differs from stored only where the input had blanks and a plus sign, which a write does not
  // bring back.
  const char* written;
};

class PackedDateTest : public StoreTest, public ::testing::WithParamInterface<PackedCase> {};

TEST_P(PackedDateTest, ReadsAndWritesBack) {
  // POSIX zone texts count westward, so "XST-2" is two hours ahead of UTC. The guard replaces the
  // fixture's UTC zone and restores it when the test ends.
  TimeZoneGuard twoHoursEast("XST-2");
  const PackedCase& c = GetParam();
  store().SetString("Profile_next_live_time", c.stored);
  // Both keys get the same text, but only the next live time can show the write-back, because a
  // write replaces the last save.
  store().SetString("Profile_last_save", c.stored);
  engine::Log::Capture log;
  UserProfile profile = U::ReadProfileFromDevice();
  // The streamed part is evaluated only on failure, when there is at least one line, so front() is
  // never called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (DateTime d : {profile.nextLiveTime, profile.lastSave}) {
    EXPECT_EQ(d.Ticks(), c.ticks);
    EXPECT_EQ(d.Kind(), c.kind);
  }
  U::WriteProfileOnDevice(profile);
  EXPECT_EQ(store().GetString("Profile_next_live_time", ""), c.written);
  EXPECT_EQ(store().GetString("Profile_last_save", ""), "5249194109517387904") << "every write stamps UTC now";
}

// In ticks of 100 nanoseconds: 7200 seconds times 10,000,000.
constexpr int64_t kTwoHours = 72'000'000'000;

// The top two bits hold the kind and the rest the ticks: 00 is unspecified, 01 is UTC, 10 is
// local. The local row is -2^63 + 637508091090000000 = -8585863945764775808; its ticks are UTC, so
// the reader sees them two hours later, and writing must take those hours off again. The last row
// is the largest tick count plus 2^62.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PackedDateTest,
    ::testing::Values(
        PackedCase{"Zero", "0", 0, DateTimeKind::Unspecified, "0"},
        PackedCase{"Unspecified", "637508091090000000", kNowTicks, DateTimeKind::Unspecified, "637508091090000000"},
        PackedCase{"Utc", "5249194109517387904", kNowTicks, DateTimeKind::Utc, "5249194109517387904"},
        // Top bits 10: a negative number holding the UTC ticks, shown in the reader's zone.
        PackedCase{"Local", "-8585863945764775808", kNowTicks + kTwoHours, DateTimeKind::Local,
                   "-8585863945764775808"},
        PackedCase{"BlanksAndPlusSign", " \t+5249194109517387904 ", kNowTicks, DateTimeKind::Utc,
                   "5249194109517387904"},
        PackedCase{"MaxUtc", "7767064994427387903", DateTime::MaxTicks, DateTimeKind::Utc, "7767064994427387903"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(UserProfileTest, SetScoreKeepsTheBest) {
  UserProfile profile;
  profile.SetScore(4, 1200);
  profile.SetScore(4, 900);
  EXPECT_EQ(profile.GetScore(4), 1200);
  profile.SetScore(4, 1300);
  EXPECT_EQ(profile.GetScore(4), 1300);
  // The score loses against 0, yet the level still gets an entry, which is why "5:0" appears in
  // the text.
  profile.SetScore(5, -10);  // no stored best counts as 0
  EXPECT_EQ(profile.GetScore(5), 0);
  EXPECT_EQ(U::ScoreToText(profile.score), "4:1300;5:0");
}

TEST(UserProfileTest, IsEmptyUntilLevelTwoOrAPositiveCount) {
  UserProfile profile;
  // Set goes straight to the inventory, without the default grants of the indexer. Counts of 0 and
  // -1 leave the profile empty although entries exist.
  profile.inventory.Set("seed", 0);
  profile.inventory.Set("move", -1);
  EXPECT_TRUE(profile.IsEmpty());
  profile.inventory.Set("hand", 1);
  EXPECT_FALSE(profile.IsEmpty());
  UserProfile moved;
  moved.currentLevel = 2;
  EXPECT_FALSE(moved.IsEmpty());
}

TEST(UserProfileTest, IndexerArithmeticReadsThenWrites) {
  UserProfile profile;
  // An absent seed reads as 0, so the sum is 0 + 250 - 40 = 210; finger reads as 3 first and ends
  // at 4, not 1.
  profile["seed"] += 250;
  profile["seed"] -= 40;
  profile["finger"] += 1;  // granted at 3 by the read, then written
  EXPECT_EQ(U::InventoryToText(profile.inventory), "seed:210;finger:4");
}

TEST(UserProfileTest, ToStringLine) {
  UserProfile profile;
  profile.name = "Ann";
  profile.currentLevel = 12;
  profile.SetScore(1, 10);
  profile.SetScore(2, 20);
  profile.lastSave = DateTime(2021, 3, 8, 14, 5, 9, DateTimeKind::Utc);
  profile.nextLiveTime = DateTime(2022, 11, 30, 23, 0, 0);
  // The last save is printed with its time, the next live time as a date only, so its 23:00 does
  // not appear. Scores appear as a count.
  EXPECT_EQ(profile.ToString(),
            "Name: Ann, Current level: 12, Score count: 2, Last save: 03/08/2021 14:05:09, "
            "Next live time: 11/30/2022");
}

// Checks the exact limits of both widths: one step beyond gives no value instead of wrapping
// round. Blanks around the number and a single sign are accepted.
TEST(UserProfileUtilsTest, DecimalReading) {
  EXPECT_EQ(U::ParseInt32(" -2147483648 "), INT32_MIN);
  EXPECT_EQ(U::ParseInt32("+2147483647"), INT32_MAX);
  EXPECT_EQ(U::ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(U::ParseInt32("-2147483649"), std::nullopt);
  EXPECT_EQ(U::ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(U::ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(U::ParseInt64("99999999999999999999999"), std::nullopt);
  // The whole text has to be a number: "12a" and "1e3" are refused rather than read as 12 and 1,
  // and a blank after the sign is refused too.
  for (const char* bad : {"", " ", "+", "-", "1 2", "1,000", "0x10", "1e3", "++1", "- 1", "12a"})
    EXPECT_EQ(U::ParseInt32(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace profile_test
