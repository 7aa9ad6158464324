// The paths a player walks between the pages, played through the window: a prompt answered
// stays answered, the pause page stops the level's clock, the sound switches outlast a restart,
// the store keeps a player who is short of seeds.
#include "window_game_support.h"

namespace {

using namespace window_game;

// Seconds of an m:ss reading; -1 when it is not one.
int Seconds(const std::string& text) {
  int m = 0, s = 0;
  char colon = 0;
  std::istringstream in(text);
  return (in >> m >> colon >> s) && colon == ':' ? m * 60 + s : -1;
}

// Level 1 played against a clock of a minute.
fs::path TimedFirstLevel(const test_support::TempFolder& dir) {
  return ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    level.erase("moveCount");
    level.update({{"limitation", "Time"}, {"duration", 60}});
  });
}

TEST_F(WindowGameTest, TheClockStandsUnderTheBannerAndThePausePageAndRunsOnAfterward) {
  fs::path content = TimedFirstLevel(dir);
  ASSERT_FALSE(content.empty());
  // The banner is up from about frame 40 of the level to frame 130; the clock reads in whole seconds.
  std::string script =
      "wait 60\npress StartButton\nwait 60\nprint page\nprint TimeLeft\nwait 50\nprint TimeLeft\nwait 200\n"
      "print TimeLeft\npress PauseButton\nwait 30\nprint page\nprint TimeLeft\nwait 300\nprint TimeLeft\n"
      "press ResumeButton\nwait 30\nprint page\nprint TimeLeft\nwait 180\nprint TimeLeft\n";
  std::string err;
  ASSERT_EQ(Play(script, err, content), 0) << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"TargetPanel", "Pause", "Field"}));
  std::vector<int> left;
  for (const std::string& text : Printed("TimeLeft")) left.push_back(Seconds(text));
  ASSERT_EQ(left.size(), 7u) << out;
  EXPECT_GE(left[0], 58) << "the banner held the clock from the start";
  EXPECT_EQ(left[1], left[0]) << "nearly a second under the banner";
  EXPECT_NEAR(left[0] - left[2], 3, 1) << "200 frames after the banner";
  EXPECT_NEAR(left[3], left[2], 1) << "while the pause page comes in";
  EXPECT_EQ(left[4], left[3]) << "five seconds paused";
  EXPECT_NEAR(left[5], left[4], 1);
  EXPECT_NEAR(left[5] - left[6], 3, 1) << "three seconds after the pause";
}

// Sound and music off on the map, the game closed and started again: the switches and their
// labels are as the player left them, on the map and on the pause page.
TEST_F(WindowGameTest, TheSoundSwitchesOutlastARestart) {
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\npress PauseButton\nwait 30\npress MapButton\nwait 30\n"
                 "press LeaveButton\nwait 150\nprint MusicButton\npress MusicButton\nwait 5\npress SoundButton\n"
                 "wait 5\nprint MusicButton\nprint SoundButton\n",
                 err),
            0)
      << err;
  EXPECT_EQ(Printed("MusicButton"), (std::vector<std::string>{"Music: on", "Music: off"}));
  EXPECT_EQ(Printed("SoundButton"), (std::vector<std::string>{"Sound: off"}));
  // Still at level 1, the player is sent into it again: the pause page's switches first.
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\npress PauseButton\nwait 30\nprint MusicButton\n"
                 "print SoundButton\npress SoundButton\nwait 5\nprint SoundButton\npress MapButton\nwait 30\n"
                 "press LeaveButton\nwait 150\nprint SoundButton\nprint MusicButton\n",
                 err),
            0)
      << err;
  EXPECT_EQ(Printed("MusicButton"), (std::vector<std::string>{"Music: off", "Music: off"}));
  EXPECT_EQ(Printed("SoundButton"), (std::vector<std::string>{"Sound: off", "Sound: on", "Sound: on"}));
}

// "Later" on the rate prompt gives the map back; the store and the daily gift opened and
// closed after it (by their buttons and by the back key) lead back to the map, never to the
// prompt, and the back key closes only the popup on top.
TEST_F(WindowGameTest, AnAnsweredPromptNeverComesBackThroughClosedPopups) {
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\npress PauseButton\nwait 30\npress MapButton\nwait 30\n"
                 "press LeaveButton\nwait 150\npage RateIt\nwait 40\nprint page\npress LaterButton\nwait 40\n"
                 "print page\npress StoreButton\nwait 40\nprint page\npress DailyGiftButton\nwait 40\nprint page\n"
                 "key escape\nwait 40\nprint page\nkey escape\nwait 40\nprint page\nkey escape\nwait 40\nprint page\n"
                 "press StoreButton\nwait 40\npress CloseButton\nwait 40\nprint page\nshot " +
                     Shot("map").string() + "\n",
                 err),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"RateIt", "LevelList", "Store", "DailyGift", "Store",
                                                       "LevelList", "LevelList", "LevelList"}));
}

// A player with no seeds taps a pack in the shop over the board: they are told what is
// missing and the store opens over the shop; the store's video pays nothing when skipped and
// its seeds once watched to the end; closing the store leads back to the shop, then the board.
TEST_F(WindowGameTest, BuyingWithoutSeedsKeepsThePlayerAndTheVideoPaysOnlyWhenWatched) {
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\npress Hand\nwait 40\nprint page\npress Buy3_hand\nwait 20\n"
                 "print page\nprint Message\nshot " + Shot("short").string() +
                     "\nprint Seeds\npress WatchForSeedsButton\nwait 60\npress Skip\nwait 30\nprint Seeds\n"
                     "press WatchForSeedsButton\nwait 940\nprint Seeds\nprint Message\nwait 150\npress CloseButton\n"
                     "wait 40\nprint page\npress CloseButton\nwait 40\nprint page\n",
                 err),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"BoosterShop3", "Store", "BoosterShop3", "Field"}));
  EXPECT_EQ(Printed("Message"), (std::vector<std::string>{"Short of 100 seeds", "+50 seeds"}));
  EXPECT_EQ(Printed("Seeds"), (std::vector<std::string>{"0", "0", "50"}));
}

}  // namespace

// The clock of a level of three seconds runs out on a player with no seeds: after the
// full-screen ad, the offer's +15 seconds says how many seeds are missing and opens the store,
// whose seed pack says it is not sold here (and the console stays quiet); closing the store
// leads back to the offer, still waiting.
TEST_F(WindowGameTest, ShortOfSeedsTheOfferSaysSoAndTheStoreLeadsBackToIt) {
  fs::path content = ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    level.erase("moveCount");
    level.update({{"limitation", "Time"}, {"duration", 3}});
  });
  ASSERT_FALSE(content.empty());
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 680\nclick 360 1170\nwait 60\nprint page\n"
                 "press MoreTimeButton\nwait 20\nprint page\nprint Message\nwait 200\npress SeedsPack\nwait 20\n"
                 "print Message\nwait 150\npress CloseButton\nwait 60\nprint page\n",
                 err, content),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"NoMoreMoves", "Store", "NoMoreMoves"}));
  EXPECT_EQ(Printed("Message"), (std::vector<std::string>{"Short of 60 seeds", "Packs are not sold here"}));
  EXPECT_EQ(err, "");
}

// The new-things card in a landscape window lies whole on the screen: its orange ribbon is
// where the card's top should be, not cut off by the window's edge.
TEST_F(WindowGameTest, TheNewThingsCardFitsALandscapeWindow) {
  fs::path content = ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    nlohmann::json jelly = nlohmann::json::array();
    for (int row = 0; row < level.value("height", 0); ++row)
      jelly.push_back(nlohmann::json::array());
    for (auto& row : jelly)
      for (int x = 0; x < level.value("width", 0); ++x) row.push_back(1);
    level.update({{"target", "Jelly"}, {"jelly", jelly}});
  });
  ASSERT_FALSE(content.empty());
  std::string err;
  ASSERT_EQ(Play("size 1280 720\nwait 60\npress StartButton\nwait 500\nshot " + Shot("card").string() + "\n", err,
                 content),
            0)
      << err;
  Picture card = Load(Shot("card"));
  ASSERT_TRUE(card.Loaded());
  ASSERT_EQ(card.w, 1280);
  EXPECT_TRUE(CardRibbonAt(card, 515, 163)) << "the ribbon, about a quarter down the window";
  bool cut = false;
  for (int x = 400; x < 880; ++x) cut = cut || CardRibbonAt(card, x, 1);
  EXPECT_FALSE(cut) << "the card runs off the window's top";
}

// A new player's Play leads from the start screen through the loading page into level 1,
// never through a glimpse of the map (a green field) on the way.
TEST_F(WindowGameTest, ANewPlayerGoesFromTheStartScreenToTheLevelWithoutAGlimpseOfTheMap) {
  constexpr int kShots = 16;  // every other frame from a third of a second after the press
  std::string script = "wait 60\npress StartButton\nwait 18\n";
  for (int i = 0; i < kShots; ++i) script += "wait 2\nshot " + Shot("after" + std::to_string(i)).string() + "\n";
  std::string err;
  ASSERT_EQ(Play(script, err), 0) << err;
  for (int i = 0; i < kShots; ++i) {
    Picture p = Load(Shot("after" + std::to_string(i)));
    ASSERT_TRUE(p.Loaded());
    long green = 0;
    for (int y = 0; y < p.h; y += 8)
      for (int x = 0; x < p.w; x += 8) {
        const Uint8* c = p.At(x, y);
        green += c[1] > c[0] + 40 && c[1] > c[2] + 40;
      }
    EXPECT_LT(green, (p.w / 8) * (p.h / 8) / 10) << "frame " << 20 + 2 * i << " after the press shows the map";
  }
}

// An armed booster dims the board and says what to tap where it covers none of the board
// (over the header upright, in the header's column in a wide window): on the nine by nine
// board nothing in the board's box is brighter armed than before (the caption would be).
TEST_F(WindowGameTest, TheArmedBoostersCaptionCoversNoneOfTheBoard) {
  struct Case {
    const char* size;
    int width;
    int x0, y0, x1, y1;  // the board's box
  };
  const Case cases[] = {{"720x1280", 720, 40, 300, 680, 940}, {"1280x720", 1280, 430, 80, 990, 640}};
  fs::path content = FirstLevelFrom(dir.path(), "armed", 31, [](nlohmann::json&) {});
  ASSERT_FALSE(content.empty());
  Welcomed(dir / "data", "swap,colorbomb,bomb,spoon");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string err;
    ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\nshot " + Shot("still").string() + "\npress Spoon\nwait 20\nshot " +
                       Shot("armed").string() + "\n",
                   err, content, {"--size", c.size}),
              0)
        << err;
    Picture still = Load(Shot("still")), armed = Load(Shot("armed"));
    ASSERT_TRUE(still.Loaded() && armed.Loaded());
    ASSERT_EQ(armed.w, c.width);
    long brighter = 0, all = 0;
    for (int y = c.y0; y < c.y1; y += 2)
      for (int x = c.x0; x < c.x1; x += 2, ++all) {
        const Uint8 *before = still.At(x, y), *now = armed.At(x, y);
        brighter += now[0] + now[1] + now[2] > before[0] + before[1] + before[2] + 48;
      }
    EXPECT_LT(brighter, all / 200) << "something bright lies over the armed board";
    EXPECT_GT(Changed(still, armed, c.x0, c.y0, c.x1, c.y1), 0.3) << "the board is dimmed";
  }
}

// A board without a move is shuffled, and the player is told why the chips move by themselves.
TEST_F(WindowGameTest, AShuffleSaysWhyTheChipsMove) {
  fs::path content = ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    // Four colours in rows shifted by two: no swap lines up three.
    const nlohmann::json a = {1, 2, 3, 4, 1, 2}, b = {3, 4, 1, 2, 3, 4};
    level.update({{"width", 6}, {"height", 6}, {"chipCount", 4}, {"chip", {a, b, a, b, a, b}}});
  });
  ASSERT_FALSE(content.empty());
  std::string script = "wait 60\npress StartButton\n";
  for (int i = 0; i < 10; ++i) script += "wait 30\nprint Message\n";
  std::string err;
  ASSERT_EQ(Play(script, err, content), 0) << err;
  const std::vector<std::string> messages = Printed("Message");
  EXPECT_NE(std::ranges::find(messages, "No moves left: shuffling"), messages.end()) << out;
}

// The full-screen ad before the offer and the offer's video lie whole in a landscape window:
// their white words are on the screen, none cut by its top edge.
TEST_F(WindowGameTest, TheFullScreenAdsFitALandscapeWindow) {
  fs::path content = ContentWithFirstLevel(dir, [](nlohmann::json& level) {
    level.erase("moveCount");
    level.update({{"limitation", "Time"}, {"duration", 3}});
  });
  ASSERT_FALSE(content.empty());
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 560\nshot " + Shot("ad").string() +
                     "\nclick 640 650\nwait 60\nprint page\npress VideoButton\nwait 60\nshot " + Shot("video").string() + "\n",
                 err, content, {"--size", "1280x720"}),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"NoMoreMoves"}));
  auto white = [](const Picture& p, int y0, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < p.w; ++x) n += p.At(x, y)[0] > 200 && p.At(x, y)[1] > 200 && p.At(x, y)[2] > 200;
    return n;
  };
  for (const char* name : {"ad", "video"}) {
    SCOPED_TRACE(name);
    Picture p = Load(Shot(name));
    ASSERT_TRUE(p.Loaded());
    ASSERT_EQ(p.w, 1280);
    EXPECT_EQ(white(p, 0, 12), 0) << "words cut by the window's top";
    EXPECT_GT(white(p, 150, 450), 200) << "the ad's words";
  }
}

// The back key on a new-things card answers the card, not the pause button of the board under
// it; the next press pauses.
TEST_F(WindowGameTest, TheBackKeyOnACardClosesTheCardOnly) {
  fs::path content = FirstLevelFrom(dir.path(), "jelly", 3, [](nlohmann::json&) {});
  ASSERT_FALSE(content.empty());
  auto ribbon = [](const Picture& p) { return CardRibbonAt(p, 150, 290); };
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 500\nshot " + Shot("card").string() + "\nkey escape\nwait 40\nprint page\n" +
                     "shot " + Shot("closed").string() + "\nkey escape\nwait 40\nprint page\n",
                 err, content),
            0)
      << err;
  Picture card = Load(Shot("card")), closed = Load(Shot("closed"));
  ASSERT_TRUE(card.Loaded() && closed.Loaded());
  EXPECT_TRUE(ribbon(card));
  EXPECT_FALSE(ribbon(closed)) << "the card is still up";
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"TargetPanel", "Pause"}));
}

// The back key during the store's video skips the video (nothing paid) and leaves the store
// open; each press after it closes one page: the store, then the shop it was opened over.
TEST_F(WindowGameTest, TheBackKeyDuringAVideoSkipsOnlyTheVideo) {
  std::string err;
  ASSERT_EQ(Play("wait 60\npress StartButton\nwait 240\npress Hand\nwait 40\npress Buy3_hand\nwait 40\n"
                 "press WatchForSeedsButton\nwait 60\nkey escape\nwait 40\nprint page\nprint Seeds\nshot " +
                     Shot("skipped").string() + "\nkey escape\nwait 40\nprint page\nkey escape\nwait 40\nprint page\n",
                 err),
            0)
      << err;
  EXPECT_EQ(Printed("page"), (std::vector<std::string>{"Store", "BoosterShop3", "Field"}));
  EXPECT_EQ(Printed("Seeds"), (std::vector<std::string>{"0"}));
  // The video's dark cover is gone: the store's blue panel shows in the middle.
  Picture skipped = Load(Shot("skipped"));
  ASSERT_TRUE(skipped.Loaded());
  const Uint8* middle = skipped.At(360, 700);
  EXPECT_GT(middle[2], 120) << "the video is still up";
}
