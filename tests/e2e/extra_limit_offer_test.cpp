// The offer of more moves or time as the player meets it through chipfall-sim: the offer
// page sells its own extension for seeds in one press, shows only the level's own limit,
// and sends a player short of seeds to the store and back to the offer, the level waiting.
// Each page is given a second to come in before its button is pressed, as a player would.
//   scenarios.json level 3: one move; level 4: a 4-second time level
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using Json = nlohmann::json;

// The seeds of a stored inventory text ("seed:40;move:0").
int Seeds(const Json& store) {
  const std::string inventory = store.value("Profile_inventory", "");
  const size_t at = inventory.find("seed:");
  return at == std::string::npos ? 0 : std::stoi(inventory.substr(at + 5));
}

std::vector<std::string> LastPages(const Json& play, size_t n) {
  std::vector<std::string> pages = play["pages"].get<std::vector<std::string>>();
  return {pages.end() - static_cast<long>(std::min(n, pages.size())), pages.end()};
}

struct OfferCase {
  const char* name;
  int level;
  int seeds;  // held when the level starts
  const char* actions;
  const char* outcome;
  double left;  // moves or seconds left at the end
  int seedsAfter;
  std::vector<std::string> lastPages;
};

class ExtraLimitOfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ExtraLimitOfferTest, IsPlayedThroughTheOfferPage) {
  const OfferCase& c = GetParam();
  const test_support::TempFolder folder;
  const std::string store =
      folder.Write("store.json", R"({"Profile_current_level": )" + std::to_string(c.level) +
                                     R"(, "Profile_inventory": "seed:)" + std::to_string(c.seeds) + R"("})")
          .string();
  const test_support::ProgramRun run =
      test_support::RunProgram({CHIPFALL_SIM, "--pack", std::string(CHIPFALL_TEST_DATA) + "/scenarios.json", "--level",
                                std::to_string(c.level), "--store-json", store, "--script", "-"},
                               std::string(R"({"actions": )") + c.actions + "}");
  ASSERT_EQ(run.status, 0) << run.err;
  const Json play = Json::parse(run.out, nullptr, false);
  ASSERT_FALSE(play.is_discarded()) << run.out;
  EXPECT_EQ(play["outcome"], c.outcome);
  const Json& left = c.level == 4 ? play["timeLeft"] : play["movesLeft"];
  EXPECT_DOUBLE_EQ(left.get<double>(), c.left);
  EXPECT_EQ(Seeds(play["store"]), c.seedsAfter);
  EXPECT_EQ(LastPages(play, c.lastPages.size()), c.lastPages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraLimitOfferTest,
    ::testing::Values(
        // 60 seeds buy five moves and play goes on with them.
        OfferCase{"MovesBoughtWithSeeds", 3, 100,
                  R"([{"auto": "best", "moves": 1}, {"press": "MoreMovesButton"}, {"auto": "best", "moves": 2}])",
                  "playing", 3, 40, {"NoMoreMoves", "Field"}},
        // Short of seeds: the store, its close leads back to the waiting offer, then no.
        OfferCase{"MovesShortOfSeeds", 3, 0,
                  R"([{"auto": "best", "moves": 1}, {"press": "MoreMovesButton"}, {"wait": 1}, {"press": "CloseButton"},
                      {"wait": 1}, {"press": "NoThanksButton"}])",
                  "lose", 0, 0, {"NoMoreMoves", "Store", "NoMoreMoves", "Field", "YouLose"}},
        OfferCase{"MovesStillWaitingAfterTheStore", 3, 59,
                  R"([{"auto": "best", "moves": 1}, {"press": "MoreMovesButton"}, {"wait": 1}, {"press": "CloseButton"},
                      {"wait": 5}])",
                  "playing", 0, 59, {"NoMoreMoves", "Store", "NoMoreMoves"}},
        // Fifteen seconds bought; the run ends three still seconds after the last action.
        OfferCase{"TimeBoughtWithSeeds", 4, 60, R"([{"wait": 5}, {"press": "MoreTimeButton"}, {"wait": 1}])",
                  "playing", 11, 0, {"NoMoreMoves", "Field"}},
        OfferCase{"TimeShortOfSeeds", 4, 10,
                  R"([{"wait": 5}, {"press": "MoreTimeButton"}, {"wait": 1}, {"press": "CloseButton"}, {"wait": 1},
                      {"press": "NoThanksButton"}])",
                  "lose", 0, 10, {"NoMoreMoves", "Store", "NoMoreMoves", "Field", "YouLose"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Only the button of the level's own limit is on the page.
TEST(ExtraLimitOffer, TheOtherLimitsButtonIsNotThere) {
  const test_support::TempFolder folder;
  const std::string store =
      folder.Write("store.json", R"({"Profile_current_level": 4, "Profile_inventory": "seed:100"})").string();
  const test_support::ProgramRun run = test_support::RunProgram(
      {CHIPFALL_SIM, "--pack", std::string(CHIPFALL_TEST_DATA) + "/scenarios.json", "--level", "4", "--store-json", store,
       "--script", "-"},
      R"({"actions": [{"wait": 5}, {"press": "MoreMovesButton"}]})");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(R"(no active, interactable button "MoreMovesButton")"), std::string::npos) << run.err;
}

}  // namespace
