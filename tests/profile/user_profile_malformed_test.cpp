/*
 * Reads profiles in which one stored value is damaged and checks that the damage stays local. Each
 * case starts from a healthy store in memory, replaces one key, reads the profile and turns it
 * back into stored text for comparison. Unusable list entries are dropped one by one, while an
 * unusable single value falls back to its default. Log lines report what was skipped, and the
 * store itself is left as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "engine/log.h"
#include "engine/memory_store.h"
#include "profile/user_profile_utils.h"

namespace {

using U = UserProfileUtils;
using Value = engine::KeyValueStore::Value;

// Five of the six fields differ from their defaults, such as level 5 instead of 1, so a neighbour
// wrongly reset by a bad key would show. Only the next live time is at its default, 0.
const std::vector<engine::KeyValueStore::Entry> kHealthy = {
    {"Profile_name", std::string("Ann")},
    {"Profile_current_level", 5},
    {"Profile_last_save", std::string("5249194109517387904")},
    {"Profile_next_live_time", std::string("0")},
    {"Profile_inventory", std::string("seed:250;finger:3")},
    {"Profile_score", std::string("1:1840;2:960")},
};

// Each field of a read profile in its stored text form, by key.
std::map<std::string, std::string> Fields(const UserProfile& p) {
  return {{"Profile_name", p.name},
          {"Profile_current_level", std::to_string(p.currentLevel)},
          {"Profile_last_save", std::to_string(p.lastSave.ToBinary())},
          {"Profile_next_live_time", std::to_string(p.nextLiveTime.ToBinary())},
          {"Profile_inventory", U::InventoryToText(p.inventory)},
          {"Profile_score", U::ScoreToText(p.score)}};
}

struct BadCase {
  const char* name;
  const char* key;
  // A store value and not plain text, because an integer stored where text belongs is one of the
  // cases.
  Value stored;
  const char* survives;  // that key's field after the read, in stored form
  size_t lines;          // log lines, each naming the key
};

class MalformedProfileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedProfileTest, BadPartIsSkippedTheRestKept) {
  const BadCase& c = GetParam();
  engine::MemoryStore store;
  store.Load(kHealthy);
  store.Set(c.key, c.stored);
  // Snapshot taken after the damage, to prove later that reading wrote no correction back.
  const auto before = store.Entries();

  engine::Log::Capture log;
  std::map<std::string, std::string> read = Fields(U::ReadProfileFromDevice(store));

  EXPECT_EQ(read[c.key], c.survives);
  engine::MemoryStore healthy;
  healthy.Load(kHealthy);
  // This read of the healthy store happens while the log is still captured, so it must add no line
  // or the count below would be wrong.
  std::map<std::string, std::string> expected = Fields(U::ReadProfileFromDevice(healthy));
  // The expected profile is the healthy one with only the damaged field replaced, which lets one
  // comparison cover the other five.
  expected[c.key] = c.survives;
  EXPECT_EQ(read, expected) << "no other key may suffer";

  EXPECT_EQ(log.lines().size(), c.lines);
  for (const std::string& line : log.lines()) EXPECT_NE(line.find(c.key), std::string::npos) << line;
  EXPECT_EQ(store.Entries(), before) << "a read never repairs the store";
}

// Empty pieces count as bad entries: ";seed:250;;finger:3;" splits into five pieces, three of them
// empty, hence three lines. A repeated id or level keeps its first value. An empty time is a
// silent default, but a blank one is logged. The packed time -1 has all 64 bits set, so its top
// two bits give kind 3, which is refused. A stored integer gives the same result as its digits: 7
// becomes the name "7", while 42 fails as an inventory entry without a colon.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedProfileTest,
    ::testing::Values(
        BadCase{"Healthy", "Profile_inventory", std::string("seed:250;finger:3"), "seed:250;finger:3", 0},
        BadCase{"InventoryNoColon", "Profile_inventory", std::string("seed250;finger:3"), "finger:3", 1},
        BadCase{"InventoryCountNotANumber", "Profile_inventory", std::string("seed:lots;finger:3;spoon:2x"),
                "finger:3", 2},
        BadCase{"InventoryRepeatedIdKeepsTheFirst", "Profile_inventory", std::string("seed:250;seed:9999;finger:3"),
                "seed:250;finger:3", 1},
        BadCase{"InventoryTwoColons", "Profile_inventory", std::string("seed:1:2;finger:3"), "finger:3", 1},
        BadCase{"InventoryNoId", "Profile_inventory", std::string(":5;finger:3"), "finger:3", 1},
        BadCase{"InventoryEmptyPieces", "Profile_inventory", std::string(";seed:250;;finger:3;"),
                "seed:250;finger:3", 3},
        BadCase{"InventoryCountOutOfRange", "Profile_inventory", std::string("seed:2147483648;finger:3"),
                "finger:3", 1},
        BadCase{"InventoryBlanksAndSigns", "Profile_inventory", std::string("seed: +250 ;finger:-3\t"),
                "seed:250;finger:-3", 0},
        BadCase{"InventoryGarbage", "Profile_inventory", std::string("\x01\xff garbage"), "", 1},
        BadCase{"InventoryStoredAsInteger", "Profile_inventory", 42, "", 1},
        BadCase{"ScoreBadPieces", "Profile_score", std::string("1:1840;x:5;3:;4:12:1;2:960"), "1:1840;2:960", 3},
        BadCase{"ScoreRepeatedLevel", "Profile_score", std::string("1:1840;1:5000;2:960"), "1:1840;2:960", 1},
        BadCase{"ScoreBlanks", "Profile_score", std::string(" 1 : 1840 ;2:960"), "1:1840;2:960", 0},
        BadCase{"LastSaveNotANumber", "Profile_last_save", std::string("03/08/2021 14:05:09"), "0", 1},
        BadCase{"LastSaveKindThree", "Profile_last_save", std::string("-1"), "0", 1},
        BadCase{"LastSaveTooBig", "Profile_last_save", std::string("92233720368547758070"), "0", 1},
        BadCase{"NextLiveTimeBlank", "Profile_next_live_time", std::string("  "), "0", 1},
        BadCase{"NextLiveTimeEmptyIsDefault", "Profile_next_live_time", std::string(""), "0", 0},
        BadCase{"NextLiveTimeStoredAsInteger", "Profile_next_live_time", 0, "0", 0},
        BadCase{"LevelAsText", "Profile_current_level", std::string(" 12 "), "12", 0},
        BadCase{"LevelGarbage", "Profile_current_level", std::string("twelve"), "1", 1},
        BadCase{"LevelNegative", "Profile_current_level", -4, "1", 1},
        BadCase{"NameStoredAsInteger", "Profile_name", 7, "7", 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MalformedProfileLogTest, LineNamesTheKeyTheEntryAndWhy) {
  engine::Log::Capture log;
  // The second argument supplies the key that opens the log line.
  U::InventoryFromText("seed:250;finger:x", "Profile_inventory");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Profile_inventory: skipped entry \"finger:x\" (count is not a 32-bit decimal integer)");
}

TEST(MalformedProfileLogTest, ThousandsOfBadEntriesGiveAFewLines) {
  std::string text = "seed:1";
  for (int i = 0; i < 5000; ++i) text += ";bad";
  engine::Log::Capture log;
  auto inventory = U::InventoryFromText(text, "Profile_inventory");
  EXPECT_EQ(U::InventoryToText(inventory), "seed:1");
  // The first 10 bad entries get a line each and the other 5000 - 10 = 4990 share one closing
  // line, so a badly damaged text cannot flood the log. The good entry before them is still kept.
  EXPECT_EQ(log.lines().size(), 11u);
  EXPECT_TRUE(log.Contains("Profile_inventory: 4990 more entries skipped"));
}

}  // namespace
