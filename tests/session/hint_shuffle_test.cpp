#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockers/wood_block.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "match_fixture.h"
#include "platform/headless/audio_recorder.h"
#include "services/audio_assistant.h"

namespace match_test {
namespace {

// Frames until the game clock has moved on by `seconds`.
void RunFor(double seconds) {
  const double end = engine::Time::time() + seconds;
  while (engine::Time::time() + 1e-6 < end) engine::Runtime::Frame(board_test::kDt);
}

class AidTest : public MatchTest {
 protected:
  platform::AudioRecorder recorder;

  void SetUp() override {
    MatchTest::SetUp();
    engine::Object& sound = engine::Scene::Create("AudioAssistant");
    sound.SetActive(false);
    sound.Add<engine::AudioSource>();
    sound.Add<engine::AudioSource>();
    auto& audio = sound.Add<AudioAssistant>();
    for (const char* name : {"Shuffle", "YouLose"}) audio.sounds.push_back({name, {engine::SoundRef{name}}});
    sound.SetActive(true);
    engine::Random::Seed(5);
  }
  int Played(const std::string& effect) const {
    auto all = recorder.played();
    return static_cast<int>(std::ranges::count(all, effect));
  }
  // The board's chips with the game's flash clip.
  void Flashable() {
    for (const auto& entry : Cell::all())
      if (Chip* c = entry.second->GetChip()) {
        auto& a = c->object().Add<engine::Animation>();
        a.clips.push_back(engine::ClipRef{"Flashing"});
        c->anim = &a;
      }
  }
  // The cells whose chips flash: "0_0 1_0".
  std::string Flashing() const {
    std::string out;
    for (const auto& [key, cell] : Cell::all()) {
      const Chip* c = cell->GetChip();
      if (c && c->anim && c->anim->IsPlaying("Flashing")) out += (out.empty() ? "" : " ") + key;
    }
    return out;
  }
  // A move in the colours of the chips as they stand, and no match.
  bool Playable() { return !session->moves.FindMoves().empty() && session->matches.FindSolutions().empty(); }
};

// ---- the hint ----

TEST_F(AidTest, AfterFiveStillSecondsTheChipsOfTheOnlyMatchFlash) {
  Board({"RRGR"});
  Flashable();
  session->state.eventCount = 1;
  session->StartRoutine(session->hint.ShowingHintRoutine());
  RunFor(5.9);
  EXPECT_EQ(Flashing(), "") << "the routine waits a second, then five of a still board";
  RunFor(0.3);
  EXPECT_EQ(Flashing(), "0_0 1_0 3_0") << "the chips the swap would match";
}

TEST_F(AidTest, OneHintPerBoardGenerationAndOnlyOnAStillBoard) {
  Board({"RRGR"});
  Flashable();
  session->state.eventCount = 1;
  session->StartRoutine(session->hint.ShowingHintRoutine());
  RunFor(6.2);
  ASSERT_NE(Flashing(), "");
  ++session->state.eventCount;  // something happened on the board
  RunFor(1.5);
  EXPECT_EQ(Flashing(), "") << "the flash ends with its generation";

  At(2, 0)->move = true;
  At(2, 0)->StateChanged();
  At(2, 0)->canMove = false;  // on its way
  RunFor(6);
  EXPECT_EQ(Flashing(), "") << "not while a chip moves";
  At(2, 0)->move = false;
  At(2, 0)->StateChanged();
  RunFor(4.9);
  EXPECT_EQ(Flashing(), "");
  RunFor(0.2);
  EXPECT_EQ(Flashing(), "0_0 1_0 3_0");
}

TEST_F(AidTest, TheHintShowsTheMoveThatServesTheGoal) {
  // Two runs of three to be made; wood lies under the left one.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Board({"GBYPOGBYP", "RRGRBOOBO"});
    level.target = FieldTarget::Wood;
    CellAt(1, 0).wood = &engine::Scene::Create("Wood_Block_1x0", &CellAt(1, 0).object()).Add<WoodBlock>();
    Flashable();
    session->hint.ShowHint();
    EXPECT_EQ(Flashing(), "0_0 1_0 3_0");
    TearDown();
    SetUp();
  }
}

TEST_F(AidTest, NoHintOnceTheGoalIsReachedOrWithoutAMatchToShow) {
  Board({"RRGR"});
  Flashable();
  session->state.eventCount = 1;
  session->state.reachedTheTarget = true;
  session->StartRoutine(session->hint.ShowingHintRoutine());
  RunFor(7);
  EXPECT_EQ(Flashing(), "");

  session->state.reachedTheTarget = false;
  At(2, 0)->chipType = "CrossBomb";
  At(3, 0)->chipType = "SimpleBomb";
  At(0, 0)->id = 3;  // R R ... no more: Y R B B
  At(0, 0)->StateChanged();
  session->hint.ShowHint();
  EXPECT_EQ(Flashing(), "") << "a mix to be made flashes nothing";
}

// ---- the shuffle ----

TEST_F(AidTest, ABoardWithNoMoveIsShuffledUntilItHasOneAndNoMatch) {
  Board({"RGRGRR"});
  At(5, 0)->chipType = "Block";  // a stone stays
  At(5, 0)->id = 2;
  ASSERT_TRUE(session->moves.FindMoves().empty());
  Chip* stone = At(5, 0);
  session->state.eventCount = 1;
  engine::Log::Capture log;
  session->StartRoutine(session->shuffle.ShuffleRoutine());
  RunFor(0.15);
  EXPECT_EQ(Played("Shuffle"), 0) << "the board settles for 0.2 s first";
  RunFor(3);
  EXPECT_EQ(Played("Shuffle"), 1);
  EXPECT_TRUE(log.Contains("tron move 0"));
  EXPECT_FALSE(session->state.isShuffle);
  EXPECT_TRUE(Playable());
  EXPECT_GT(session->state.eventCount, 1);
  EXPECT_EQ(At(5, 0), stone);
}

TEST_F(AidTest, NoShuffleWhileAMoveExistsUnlessAskedFor) {
  Board({"RRGRG"});
  session->state.eventCount = 1;
  session->StartRoutine(session->shuffle.ShuffleRoutine());
  RunFor(2);
  EXPECT_EQ(Played("Shuffle"), 0);
  EXPECT_EQ(session->state.eventCount, 1);

  session->StartRoutine(session->shuffle.Run(true));
  RunFor(2);
  EXPECT_EQ(Played("Shuffle"), 1);
  EXPECT_TRUE(Playable());
}

TEST_F(AidTest, ReadyMatchesAreBrokenNotResolved) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Board({"RRRGG", "GGBRB"});  // a ready match; shuffled on request
    session->StartRoutine(session->shuffle.Run(true));
    RunFor(3);
    EXPECT_FALSE(session->state.isShuffle);
    EXPECT_TRUE(Playable());
    EXPECT_EQ(session->state.score, 0) << "nothing was resolved";
    TearDown();
    SetUp();
  }
}

TEST_F(AidTest, AFullBoardWhoseShufflesLeaveMatchesIsStillShuffledToAMove) {
  // Five colours on 36 cells: nearly every shuffle leaves a match to break, and the chips
  // of one pass still glide to their cells while the next looks at the board.
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Board({"RGBYPR", "GBYPRG", "BYPRGB", "YPRGBY", "PRGBYP", "RGBYPR"});
    session->StartRoutine(session->shuffle.Run(true));
    RunFor(3);
    EXPECT_TRUE(session->state.isPlaying) << "not given up";
    EXPECT_FALSE(session->state.isShuffle);
    EXPECT_TRUE(Playable());
    TearDown();
    SetUp();
  }
}

TEST_F(AidTest, AShuffleHandsOutNothingWhileTheBoardResolvesItsMatches) {
  // The board's own resolution runs as in play: a pass that leaves a ready match must not
  // see it resolved (points, a new piece) before the next pass breaks it.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Board({"RGBYPR", "GBYPRG", "BYPRGB", "YPRGBY", "PRGBYP", "RGBYPR"});
    ASSERT_TRUE(session->moves.FindMoves().empty());
    session->state.eventCount = 1;
    const int shuffles = Played("Shuffle");
    session->StartRoutine(session->shuffle.ShuffleRoutine());
    session->StartRoutine(session->FindingSolutionsRoutine());
    RunFor(4);
    EXPECT_EQ(Played("Shuffle"), shuffles + 1);
    EXPECT_EQ(session->state.score, 0);
    int leaving = 0;
    for (const auto& entry : Cell::all())
      if (const Chip* c = entry.second->GetChip(); c && c->destroying) ++leaving;
    EXPECT_EQ(leaving, 0) << "no chip was matched away";
    EXPECT_TRUE(Playable());
    TearDown();
    SetUp();
  }
}

TEST_F(AidTest, ABoardNoShuffleCanHelpIsLostAfter101Passes) {
  Board({"RGB", "GBR"});  // two of each colour: never a run of three
  session->StartRoutine(session->shuffle.Run(true));
  RunFor(100 * board_test::kDt);  // a pass a frame
  EXPECT_TRUE(session->state.isPlaying);
  RunFor(0.1);
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_TRUE(session->state.isShuffle);
  EXPECT_EQ(Played("YouLose"), 1);
}

}  // namespace
}  // namespace match_test
