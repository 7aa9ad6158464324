/*
 * Drives the end of a level through session->end: leftover moves or seconds become bombs that go
 * off, then the win or the loss is recorded. The fixture builds a 3 by 3 board of red chips and
 * points the resources at test templates, whose bombs log into static lists. A test sets the
 * session's counters, starts a routine, lets game time pass with Run or Frames, then checks the
 * lists, the Played counts or the profile. The lists and the resource root outlive a single test
 * object, so SetUp and TearDown must stay paired, also where a test repeats them in a loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level.h"
#include "engine/component_registry.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/color_bomb.h"
#include "pieces/cross_bomb.h"
#include "pieces/simple_bomb.h"
#include "profile/user_profile_utils.h"
#include "services/content_assistant.h"
#include "session_fixture.h"

namespace session_test {
namespace {

using engine::Scene;

// The bomb templates of tests/session/data: a line bomb (to the search for pieces) whose
// chip is of its template's kind and that, set off, notes it and leaves the board at once.
// Every making and every blast is noted, in order.
class StandInBomb : public CrossBomb {
 public:
  std::string kind;
  // Static, because the bombs themselves are gone by the time a test looks; SetUp empties both
  // lists.
  static inline std::vector<std::string> events;
  static inline std::vector<double> blasts;  // game time of each

  // Takes its kind from the registered field, so that field has to be filled before Awake runs.
  void Awake() override {
    CrossBomb::Awake();
    if (Chip* c = chip.get()) c->chipType = kind;
    const SessionAssistant* s = SessionAssistant::main();
    // Notes the counters as they stand at the making, with the seconds cut to a whole number: 2
    // moves and no time left give "make 2 0".
    events.push_back("make " + std::to_string(s->state.movesCount) + " " + std::to_string(static_cast<int>(s->state.timeLeft)));
  }
  void DestroyChipFunction() {
    events.push_back("blast");
    blasts.push_back(engine::Time::time());
    if (Chip* c = chip.get()) c->ParentRemove();
    Scene::Destroy(&object());
  }
  // Lets the blast be called by its message name; the static table is built on the first call
  // only.
  const engine::MessageTable* Messages() const override {
    static const engine::MessageTable t =
        engine::MessageTable::Of<StandInBomb>(engine::On("DestroyChipFunction", &StandInBomb::DestroyChipFunction));
    return &t;
  }
};

// Raises the flag only after the whole burning has ended, so a test can tell a finished routine
// from one still waiting. The flag must outlive the routine, which holds a plain pointer to it.
engine::Routine Burn(SessionAssistant* s, bool* done) {
  co_await s->end.BurnLastMovesToPowerups();
  *done = true;
}

class LevelEndTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // A function-local static is initialised once per process, so the type is registered a single
    // time however often SetUp runs.
    static const bool registered = [] {
      engine::ComponentType::Register<StandInBomb>("StandInBomb").Field("kind", &StandInBomb::kind);
      return true;
    }();
    (void)registered;
    StandInBomb::events.clear();
    StandInBomb::blasts.clear();
    // Has to be read before the root is changed, as TearDown puts this value back.
    contentRoot = engine::Resources::root();
    engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
    engine::Object& catalogue = Scene::Create("Catalogue");
    // Inactive until the items are in, so that the catalogue is switched on with its list
    // complete.
    catalogue.SetActive(false);
    auto& content = catalogue.Add<ContentAssistant>();
    for (const char* name : {"SimpleBombRed", "CrossBombHRed", "CrossBombVRed"})
      content.items.push_back({engine::TemplateRef{name}, "bombs"});
    catalogue.SetActive(true);
    // These names carry no colour; on this red board the pieces made from them turn up as
    // SimpleBombRed and so on, the names listed in the catalogue.
    for (const char* name : {"SimpleBomb", "CrossBombH", "CrossBombV"}) {
      PieceEntry entry;
      entry.name = entry.contentName = name;
      session->powerups.push_back(entry);
    }

    // Red plain chips at rest, nothing falling.
    Build(3, 3);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) {
        CellAt(x, y).cellGravity->SetEnabled(false);
        Chip& c = Put(x, y, 0);
        c.chipType = "SimpleChip";
        c.move = false;
      }
    level.level = 1;
    // Makes the random choices repeatable. A test that wants another seed has to set it after
    // SetUp.
    engine::Random::Seed(3);
  }
  void TearDown() override {
    LevelTest::TearDown();
    Level::Reset();  // the win table's cases start again with SetUp inside one test
    engine::Resources::SetRoot(contentRoot);
  }
  std::string contentRoot;
  int PiecesLeft() const { return static_cast<int>(session->end.FindPowerups().size()); }
  Chip& At(int x, int y) { return *CellAt(x, y).GetChip(); }
};

// The first entry is the bomb added by hand while the count is still 3. It blasts before the
// burning starts; then the count drops ahead of each making, giving 2, 1 and 0, and one extra bomb
// follows at 0. Three moves thus make four bombs, and with the first one there are five blasts.
TEST_F(LevelEndTest, MovesLeftBecomeOneBombMoreAndEveryPieceGoesOffOneByOne) {
  session->state.movesCount = 3;
  fieldAssistant->AddPowerup(1, 1, "SimpleBomb");  // already on the board
  bool done = false;
  session->StartRoutine(Burn(session, &done));
  Run(10);
  ASSERT_TRUE(done);
  EXPECT_EQ(StandInBomb::events, (std::vector<std::string>{"make 3 0", "blast", "make 2 0", "make 1 0", "make 0 0",
                                                           "make 0 0", "blast", "blast", "blast", "blast"}))
      << "the piece left goes off first; the moves count down as the bombs appear";
  // At least half a second of game time lies between neighbouring blasts; the small margin absorbs
  // rounding.
  for (size_t i = 1; i < StandInBomb::blasts.size(); ++i)
    EXPECT_GE(StandInBomb::blasts[i] - StandInBomb::blasts[i - 1], 0.5 - 1e-6) << i;
  EXPECT_EQ(PiecesLeft(), 0);
}

// Three seconds are taken before each bomb and the rest is not allowed below zero: 7 gives 4, 1,
// 0, then the extra bomb at 0. A started group of three counts, so 7 seconds make three bombs and
// one more.
TEST_F(LevelEndTest, SecondsLeftBecomeABombForEveryThreeAndOneMore) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 7;
  session->state.movesCount = 0;
  bool done = false;
  session->StartRoutine(Burn(session, &done));
  Run(10);
  ASSERT_TRUE(done);
  std::vector<std::string> made;
  for (const std::string& e : StandInBomb::events)
    if (e != "blast") made.push_back(e);
  EXPECT_EQ(made, (std::vector<std::string>{"make 0 4", "make 0 1", "make 0 0", "make 0 0"}));
}

TEST_F(LevelEndTest, AWinWithNothingLeftStillGetsABombAndEachIsOneOfTheThreeKinds) {
  std::vector<std::string> kinds;
  for (int play = 0; play < 12; ++play) {
    // SetUp at the end of the previous play has seeded with 3 again, so each play needs its own
    // seed here to vary the choice.
    engine::Random::Seed(static_cast<uint64_t>(play));
    session->state.movesCount = 0;
    session->StartRoutine(session->end.BurnLastMovesToPowerups());
    // Long enough for the bomb to be made and too short for it to go off, so it can still be found
    // on the board.
    Run(1.1);  // the board is still for half a second before and after the look for pieces
    for (const auto& ref : session->end.FindPowerups()) kinds.push_back(ref->object().name);
    TearDown();
    SetUp();
  }
  ASSERT_EQ(kinds.size(), 12u) << "one bomb each time";
  for (const char* kind : {"SimpleBombRed", "CrossBombHRed", "CrossBombVRed"})
    EXPECT_NE(std::ranges::find(kinds, kind), kinds.end()) << kind;
}

// Only a piece that needs setting off counts: a chip with a powerId but no bomb component is
// passed over, and so is the mix effect. The result lists (0, 0) before (2, 0).
TEST_F(LevelEndTest, FindsThePiecesStillToGoOff) {
  At(0, 0).object().Add<SimpleBomb>();
  At(1, 0).object().Add<SimpleBomb>().level = 0;  // its second blast comes by itself
  At(2, 0).object().Add<ColorBomb>();
  At(0, 1).powerId = 2;  // a kind without its piece
  At(1, 1).object().Add<BombMixEffect>();
  const ChipList found = session->end.FindPowerups();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].get(), &At(0, 0));
  EXPECT_EQ(found[1].get(), &At(2, 0));
}

// The profile's current level before and after winning level 1, and whether a level 2 exists to be
// opened.
struct WinCase {
  const char* what;
  int currentLevel;
  bool nextRegistered;
  int currentAfter;
};

TEST_F(LevelEndTest, AWinKeepsTheBestScoreAndOpensTheNextLevel) {
  const std::vector<WinCase> cases{
      {"the level reached", 1, true, 2},
      {"an earlier level", 3, true, 3},
      {"the last level", 1, false, 1},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.nextRegistered) {
      LevelProfile next;
      next.level = 2;
      ASSERT_TRUE(Level::Register(std::move(next)));
    }
    Profile().currentLevel = c.currentLevel;
    Profile().SetScore(1, 500);
    session->state.score = 400;
    // Counted before the start, so the check below needs only the difference.
    const int played = Played("YouWin");
    session->StartRoutine(session->end.YouWin());
    // Holds without a frame having passed: the routine runs up to its first wait inside
    // StartRoutine.
    EXPECT_FALSE(session->state.isPlaying);
    Frames(2);
    EXPECT_EQ(Played("YouWin"), played + 1);
    EXPECT_EQ(Profile().currentLevel, c.currentAfter);
    EXPECT_EQ(Profile().GetScore(1), 500) << "the best is kept";
    // Read back from the store, not from the profile in memory, to show that the win was saved.
    const UserProfile stored = UserProfileUtils::ReadProfileFromDevice(store);
    EXPECT_EQ(stored.currentLevel, c.currentAfter) << "written to the device";
    EXPECT_EQ(stored.GetScore(1), 500);
    TearDown();
    SetUp();
  }
}

TEST_F(LevelEndTest, TheEndOfLevelRoutinePlaysTheWinWhenTheGoalIsReached) {
  LevelProfile next;
  next.level = 2;
  ASSERT_TRUE(Level::Register(std::move(next)));
  session->state.movesCount = 1;
  session->state.score = 900;
  animation->swapsAllowed = true;
  // The value alternates between 0 and 1, so the check at the end is relative to where it stood.
  const int adsBefore = ProfileAssistant::adsShow();
  session->StartRoutine(session->end.BaseSession());
  Run(1);
  EXPECT_TRUE(session->state.isPlaying) << "waits for a watcher to finish";
  // No watcher runs in this test; the flags it would leave behind are set by hand.
  session->state.reachedTheTarget = true;
  session->state.targetRoutineIsOver = true;
  Frames(2);
  EXPECT_FALSE(animation->swapsAllowed) << "the player's input is off";
  Run(0.3);
  EXPECT_EQ(Played("TargetIsReached"), 1);
  Run(10);
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(Played("YouWin"), 1);
  EXPECT_EQ(std::ranges::count(StandInBomb::events, std::string("blast")), 2) << "one move left: two bombs";
  EXPECT_EQ(Profile().currentLevel, 2);
  EXPECT_EQ(Profile().GetScore(1), 900);
  EXPECT_EQ(ProfileAssistant::adsShow(), (adsBefore + 1) % 2);
}

// Here the limit ends without the goal being reached, so nothing is burnt into bombs.
TEST_F(LevelEndTest, TheEndOfLevelRoutinePlaysTheLossOtherwise) {
  session->StartRoutine(session->end.BaseSession());
  session->state.outOfLimit = true;
  session->state.limitationRoutineIsOver = true;
  Frames(2);
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(Played("YouLose"), 1);
  EXPECT_EQ(Played("YouWin"), 0);
  EXPECT_TRUE(StandInBomb::events.empty());
}

// The score is written only when it beats the stored one: 400 leaves 500 alone, 600 replaces it.
TEST_F(LevelEndTest, TheWinPageForABestScoreStoresIt) {
  Profile().SetScore(1, 500);
  session->state.score = 400;
  session->end.ShowYouWinPopup();
  EXPECT_EQ(Profile().GetScore(1), 500);
  session->state.score = 600;
  session->end.ShowYouWinPopup();
  EXPECT_EQ(Profile().GetScore(1), 600);
}

}  // namespace
}  // namespace session_test
