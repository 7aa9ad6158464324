// The built game played through its window as a player would: the start screen, the map, level
// 1 and a swap, by scripted input through SDL's event queue on an offscreen display, a picture
// at each step.
#include "window_game_support.h"

namespace {

using namespace window_game;

// A new player goes from the start screen straight into level 1; its map button leads to the
// map, where level 1's button starts it again.
TEST_F(WindowGameTest, StartMapLevelAndASwapByMouse) {
  std::string script = "wait 90\nshot " + Shot("start").string() +
                       "\npress StartButton\nwait 240\nshot " + Shot("first").string() +
                       "\npress PauseButton\nwait 40\npress MapButton\nwait 40\npress LeaveButton\nwait 150\nshot " +
                       Shot("map").string() +
                       "\nlevel 1\nwait 240\nshot " + Shot("board").string() +
                       // Any swap will do: one that makes no match goes back.
                       "\nswap 2 2 3 2\nwait 3\nshot " + Shot("swapping").string() +
                       "\nwait 120\nshot " + Shot("after").string() + "\n";
  std::string err;
  ASSERT_EQ(Play(script, err), 0) << err;
  EXPECT_EQ(err, "") << "normal play prints nothing";

  Picture start = Load(Shot("start")), first = Load(Shot("first")), map = Load(Shot("map")),
          board = Load(Shot("board")), swapping = Load(Shot("swapping")), after = Load(Shot("after"));
  for (const Picture* p : {&start, &first, &map, &board, &swapping, &after}) {
    ASSERT_TRUE(p->Loaded());
    EXPECT_EQ(p->w, 720);
    EXPECT_EQ(p->h, 1280);
    EXPECT_GT(Colours(*p), 200u);  // a picture, not a blank or a flat fill
  }
  EXPECT_GT(Changed(start, first), 0.3);  // the start screen gave way to a board
  EXPECT_GT(Changed(first, map), 0.3);    // the board to the map
  EXPECT_GT(Changed(map, board), 0.3);    // and the map to the board again
  // The swap moves chips in the board's middle; the level's header stays as it was.
  EXPECT_GT(Changed(board, swapping, 0, 300, 720, 1000), 0.002);
  EXPECT_LT(Changed(board, swapping, 0, 0, 720, 30), 0.05);
  EXPECT_TRUE(fs::exists(dir / "data" / "profile.db"));
}

// The back key closes the shop opened over the board (the hand: none left), then pauses the
// level, and on the question whether to leave it answers "stay"; the map comes only once the
// player says so.
TEST_F(WindowGameTest, TouchStartsAndTheBackKeyClosesTheShopThenPausesAndTheMapAsksFirst) {
  std::string script = "wait 60\ntouch 360 980\nwait 240\nshot " + Shot("board").string() +
                       "\npress Hand\nwait 40\nshot " + Shot("shop").string() + "\nkey escape\nwait 150\nshot " +
                       Shot("closed").string() + "\nprint page\nkey escape\nwait 40\nprint page" +
                       "\npress MapButton\nwait 40\nprint page\nkey escape\nwait 40\nprint page" +
                       "\npress MapButton\nwait 40\npress LeaveButton\nwait 150\nshot " + Shot("map").string() +
                       "\nprint page\nlevel 1\nwait 240\nshot " + Shot("again").string() + "\n";
  std::string err;
  ASSERT_EQ(Play(script, err, {}, {"--verbose"}), 0) << err;  // level 1's button was on the map after leaving
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"Field", "Pause", "LeaveLevel", "Pause", "LevelList"}));
  // Verbose, the console shows what a developer follows, each line with its place.
  EXPECT_NE(err.find("debug: tron move "), std::string::npos) << err;
  EXPECT_NE(err.find("shuffle.cpp:"), std::string::npos) << err;
  Picture board = Load(Shot("board")), shop = Load(Shot("shop")), closed = Load(Shot("closed")),
          map = Load(Shot("map")), again = Load(Shot("again"));
  ASSERT_TRUE(board.Loaded() && shop.Loaded() && closed.Loaded() && map.Loaded() && again.Loaded());
  EXPECT_GT(Changed(board, shop), 0.3);
  EXPECT_LT(Changed(board, closed), 0.1);  // back on the same board, not the map
  EXPECT_GT(Changed(closed, map), 0.3);
  EXPECT_GT(Changed(map, again), 0.3);
}

TEST_F(WindowGameTest, TheBoardFollowsTheWindowIntoLandscapeAndBack) {
  std::string script = "wait 60\npress StartButton\nwait 240\nshot " + Shot("portrait").string() +
                       "\nsize 1280 720\nwait 30\nshot " + Shot("landscape").string() +
                       "\nsize 720 1280\nwait 30\nshot " + Shot("again").string() + "\n";
  std::string err;
  ASSERT_EQ(Play(script, err), 0) << err;
  Picture portrait = Load(Shot("portrait")), landscape = Load(Shot("landscape")), again = Load(Shot("again"));
  ASSERT_TRUE(portrait.Loaded() && landscape.Loaded() && again.Loaded());
  EXPECT_EQ(landscape.w, 1280);
  EXPECT_EQ(landscape.h, 720);
  EXPECT_GT(Colours(landscape), 200u);
  EXPECT_LT(Changed(portrait, again), 0.05);  // the same layout once the window is back
}

// Level 1 cut to one move and a few points, so the first swap that matches wins it.
fs::path EasyFirstLevel(const test_support::TempFolder& dir) {
  return ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    level.update({{"moveCount", 1}, {"firstStarScore", 10}, {"secondStarScore", 20}, {"thirdStarScore", 30}});
  });
}

// A win goes through the result page to the map with level 2 open, and after a restart the
// map is there again (a returning player) with level 2 still open: its button starts it.
TEST_F(WindowGameTest, AWinOpensTheNextLevelAndTheProgressIsThereOnTheNextStart) {
  fs::path content = EasyFirstLevel(dir);
  ASSERT_FALSE(content.empty()) << "level 1 of the shipped pack no longer reads as expected";
  Welcomed(dir / "data", "swap");  // any swap may be the winning one, not only the one shown
  std::string swaps;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) swaps += "swap " + std::to_string(x) + " " + std::to_string(y) + " " +
                                         std::to_string(x + 1) + " " + std::to_string(y) + "\nwait 30\n";
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\n" + swaps + "wait 400\nprint page\nshot " +
                     Shot("won").string() + "\nclick 360 1080\nwait 200\nprint page\nshot " + Shot("map").string() +
                     "\n",
                 err, content),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"YouWin", "LevelList"}));
  EXPECT_EQ(err, "") << "a level played, won and left prints nothing";
  Picture won = Load(Shot("won")), map = Load(Shot("map"));
  ASSERT_TRUE(won.Loaded() && map.Loaded());
  EXPECT_GT(Changed(won, map), 0.3);

  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 200\nshot " + Shot("again").string() +
                     "\nlevel 2\nwait 240\nshot " + Shot("level2").string() + "\n",
                 err, content),
            0)
      << err;  // the map came up: no longer a new player
  Picture again = Load(Shot("again")), level2 = Load(Shot("level2"));
  ASSERT_TRUE(again.Loaded() && level2.Loaded());
  EXPECT_LT(Changed(map, again), 0.2);    // the same map as before the restart, clouds aside
  EXPECT_GT(Changed(again, level2), 0.3);  // level 2 was open and started
}

TEST_F(WindowGameTest, AScriptMistakeIsOneLineNamingTheLine) {
  std::string err;
  EXPECT_EQ(Play("wait 10\nswap 1 2 three 4\n", err), 2);
  EXPECT_NE(err.find(":2: swap expects whole numbers"), std::string::npos) << err;
  EXPECT_EQ(Play("wait 1\npress NoSuchButton\n", err), 1);
  EXPECT_NE(err.find("NoSuchButton"), std::string::npos) << err;
}

// The two colour bombs a nine by nine board starts with, swapped, clear it all: the board
// is full of effects, a full board falls in, and once it has settled nothing is left moving
// (no particle, flash, word or shake): between the settling (its time depends on the chips
// that fall in) and the hint five seconds later, two pictures a third of a second apart are
// the same.
TEST_F(WindowGameTest, EffectsOfABoardClearedByTwoColourBombsStartAndAllEndOnceTheBoardIsStill) {
  fs::path content = FirstLevelFrom(dir.path(), "effects", 31, [](nlohmann::json& level) {
    nlohmann::json pieces = nlohmann::json::array();
    for (int row = 0; row < 9; ++row) pieces.push_back(nlohmann::json::array({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    pieces[7][1] = pieces[7][2] = 4;  // cells (1, 1) and (2, 1), rows counted from the top
    level["powerup"] = pieces;
    level["moveCount"] = 40;
  });
  ASSERT_FALSE(content.empty());
  Welcomed(dir / "data", "swap,colorbomb");
  constexpr int kLater = 16;  // pictures 20 frames apart, from 7 to 12 seconds after the swap
  std::string script = "wait 60\npress StartButton\nwait 300\nshot " + Shot("before").string() + "\nswap 1 1 2 1\nwait 24\nshot " +
                       Shot("blast").string() + "\nwait 396\n";
  for (int i = 0; i < kLater; ++i) script += "shot " + Shot("later" + std::to_string(i)).string() + "\nwait 20\n";
  std::string err;
  ASSERT_EQ(Play(script, err, content), 0) << err;
  Picture before = Load(Shot("before")), blast = Load(Shot("blast"));
  ASSERT_TRUE(before.Loaded() && blast.Loaded());
  EXPECT_GT(Changed(before, blast, 0, 300, 720, 1000), 0.1) << "the blast shows";
  bool still = false;
  Picture last = Load(Shot("later0"));
  for (int i = 1; i < kLater && !still; ++i) {
    Picture next = Load(Shot("later" + std::to_string(i)));
    ASSERT_TRUE(next.Loaded());
    still = Changed(last, next) == 0;
    last = std::move(next);
  }
  EXPECT_TRUE(still) << "the board never came to rest: something kept moving";
}

// The first level with jelly shows the jelly's card; answered, it is gone, and after a
// restart it does not come back.
TEST_F(WindowGameTest, ANewThingsCardIsShownOnceAcrossARestart) {
  fs::path content = FirstLevelFrom(dir.path(), "jelly", 3, [](nlohmann::json&) {});
  ASSERT_FALSE(content.empty());
  auto ribbon = [](const Picture& p) { return CardRibbonAt(p, 150, 290); };
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 500\nshot " + Shot("card").string() + "\npress GotItButton\nwait 60\nshot " +
                     Shot("answered").string() + "\n",
                 err, content),
            0)
      << err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 500\nshot " + Shot("again").string() + "\n", err, content), 0) << err;
  Picture card = Load(Shot("card")), answered = Load(Shot("answered")), again = Load(Shot("again"));
  ASSERT_TRUE(card.Loaded() && answered.Loaded() && again.Loaded());
  EXPECT_TRUE(ribbon(card));
  EXPECT_FALSE(ribbon(answered));
  EXPECT_FALSE(ribbon(again)) << "the card came back after a restart";
  EXPECT_GT(Changed(card, answered, 0, 300, 720, 1000), 0.3);
}

}  // namespace
