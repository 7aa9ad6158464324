// The player's swap: animated over swapDuration, kept (one move) when a match runs through
// one of its two cells, animated back (free) otherwise; special-piece pairs handed to the
// mix table; the shuffle's instant swap; explosion pushes; and the drag that starts it all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/control_assistant.h"
#include "board/swap_register.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/physics2d.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "match_fixture.h"
#include "pieces/bomb_mix_effect.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/scripted_input.h"
#include "services/audio_assistant.h"

namespace match_test {
namespace {

using board_test::kDt;
using engine::Vec2;

// Row 1: R G R B, row 0: B R G G. Swapping the two chips of column 1 makes a run in both
// rows; swapping those of column 3 makes none.
const std::vector<std::string> kBoard = {
    "RGRB",
    "BRGG",
};

// Fixture for tests that start a swap, step frames by hand and then read cells, colour grid,
// counters and sounds. All share the small two-row board with five moves in hand, so a swap that
// costs a move leaves 4 and a free one leaves 5.
class SwapTest : public MatchTest {
 protected:
  // The base SetUp goes first, because the session, animation and level used below come from
  // MatchTest.
  void SetUp() override {
    MatchTest::SetUp();
    RegisterSwapInput();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Object& sound = engine::Scene::Create("AudioAssistant");
    // The object stays inactive until both audio sources and the sound list are in place, so the
    // service only becomes active once it is complete.
    sound.SetActive(false);
    sound.Add<engine::AudioSource>();
    sound.Add<engine::AudioSource>();
    AudioAssistant& audio = sound.Add<AudioAssistant>();
    // Each name serves both as the sound's name and as its clip, so the recorder's list can be
    // compared with the same words.
    for (const char* name : {"SwapSuccess", "SwapFailed"}) audio.sounds.push_back({name, {engine::SoundRef{name}}});
    sound.SetActive(true);

    level.limitation = Limitation::Moves;
    Board(kBoard);
    session->state.movesCount = 5;
    animation->swapsAllowed = true;
    Frames(1);  // the swap service's first frame fills the mix table
    // Taken after that first frame, so events counted during set-up do not show up in the tests'
    // differences.
    startEvents = session->state.eventCount;
  }
  void TearDown() override {
    MatchTest::TearDown();
  }

  // Frames until the swap has given the board back, at most `limit`.
  int Finish(int limit = 100) {
    int n = 0;
    // Both conditions are needed: a mix ends swapping while animate is still held. The limit keeps
    // a swap that never ends from hanging the test.
    while ((animation->swapping || session->state.animate > 0) && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  // Reading also empties the recorder and the mix buffer, so each call reports only what was
  // played since the last one.
  std::vector<std::string> Sounds() {
    std::vector<std::string> played = recorder.played();
    recorder.Clear();
    AudioAssistant::mixBuffer().clear();
    return played;
  }
  // Unless a test rescales the board, a chip at rest in cell (x, y) has the position (x, y), so
  // positions can be compared with cell coordinates.
  static Vec2 Pos(const Chip& c) { return c.transform().position(); }
  // Nothing happened: the board, the counters and the sounds as they were.
  void ExpectUntouched(Chip& a, Chip& b, int moves, const char* why) {
    EXPECT_EQ(session->state.animate, 0) << why;
    EXPECT_EQ(session->state.movesCount, moves) << why;
    EXPECT_EQ(session->state.eventCount, startEvents) << why;
    EXPECT_TRUE(a.canMove) << why;
    EXPECT_TRUE(b.canMove) << why;
    // The two positions are fixed, so this helper only suits the pair of column 1, with a on top
    // and b below.
    EXPECT_EQ(Pos(a), (Vec2{1, 1})) << why;
    EXPECT_EQ(Pos(b), (Vec2{1, 0})) << why;
    EXPECT_TRUE(Sounds().empty()) << why;
  }

  // SetUp hands out this member's address as the current store, so it has to last through the test
  // body and TearDown.
  engine::MemoryStore store;
  platform::AudioRecorder recorder;
  int startEvents = 0;
};

TEST_F(SwapTest, ASwapThatMakesAMatchStandsAndCostsOneMove) {
  Chip& a = *CellAt(1, 1).GetChip();  // green
  Chip& b = *CellAt(1, 0).GetChip();  // red
  animation->SwapTwoItem(&a, &b, false);
  EXPECT_EQ(session->state.animate, 1);
  EXPECT_TRUE(animation->swapping);

  Frames(4);
  EXPECT_GT(Pos(a).y, 0.3f) << "half way";
  EXPECT_LT(Pos(a).y, 0.7f);
  // The chips mirror each other about the middle: with a at 0.6, b is at 0.4.
  EXPECT_NEAR(Pos(a).y + Pos(b).y, 1, 1e-5f);
  EXPECT_EQ(CellAt(1, 1).GetChip(), &a) << "the cells keep their chips until the end";
  EXPECT_FALSE(a.canMove);

  // Finish counts only its own frames, so the 4 already run are added before comparing with the
  // full duration.
  const int frames = 4 + Finish();
  EXPECT_NEAR(frames * kDt, animation->swapDuration, 2 * kDt);
  EXPECT_EQ(CellAt(1, 1).GetChip(), &b);
  EXPECT_EQ(CellAt(1, 0).GetChip(), &a);
  EXPECT_EQ(Pos(b), (Vec2{1, 1}));
  EXPECT_EQ(Pos(a), (Vec2{1, 0}));
  // Ids in the colour grid here are 0 for red, 1 for green and 2 for blue; the grid must follow
  // the chips.
  EXPECT_EQ(Mirror(1, 1), 0);
  EXPECT_EQ(Mirror(1, 0), 1);
  EXPECT_TRUE(a.canMove && b.canMove);
  EXPECT_GT(b.movementID, a.movementID) << "a takes its number first";
  EXPECT_EQ(session->state.movesCount, 4);
  // swapEvent rises only when an ordinary swap is kept. A rejected swap and a mix leave it at 0,
  // though a rejected one still raises eventCount.
  EXPECT_EQ(session->state.swapEvent, 1);
  EXPECT_EQ(session->state.eventCount, startEvents + 1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"SwapSuccess"}));
  // Row 1 has become R R R B and row 0 B G G G: two runs of three, so 3 + 3 chips.
  EXPECT_EQ(session->matches.FindSolutions().size(), 6u) << "the session's own search finds both runs";
}

// After this exchange the rows read R G R G and B R G B, with no run through either cell, so the
// chips have to travel back.
TEST_F(SwapTest, ARejectedSwapAnimatesBackAndCostsNothing) {
  Chip& a = *CellAt(3, 1).GetChip();
  Chip& b = *CellAt(3, 0).GetChip();
  animation->SwapTwoItem(&a, &b, false);
  int frames = 0;
  // The upper cell changes its chip when the way there ends, so this loop measures the first leg
  // alone; the cap of 50 stops a swap that never lands.
  while (CellAt(3, 1).GetChip() == &a && frames < 50) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"SwapFailed"})) << "heard as the chips arrive";
  Frames(4);
  frames += 4;
  EXPECT_GT(Pos(a).y, 0.3f) << "on the way back";
  EXPECT_LT(Pos(a).y, 0.7f);
  EXPECT_EQ(session->state.animate, 1);

  frames += Finish();
  // Two legs make twice the duration, here with three frames of slack instead of two.
  EXPECT_NEAR(frames * kDt, 2 * animation->swapDuration, 3 * kDt);
  EXPECT_EQ(CellAt(3, 1).GetChip(), &a);
  EXPECT_EQ(CellAt(3, 0).GetChip(), &b);
  EXPECT_EQ(Pos(a), (Vec2{3, 1}));
  EXPECT_EQ(Pos(b), (Vec2{3, 0}));
  EXPECT_EQ(Mirror(3, 1), 2);
  EXPECT_EQ(Mirror(3, 0), 1);
  EXPECT_TRUE(a.canMove && b.canMove);
  EXPECT_EQ(session->state.movesCount, 5);
  EXPECT_EQ(session->state.swapEvent, 0);
  EXPECT_EQ(session->state.eventCount, startEvents + 1) << "still a board event";
  // The failure sound was drained by the earlier call, so an empty list here means the way back is
  // silent.
  EXPECT_TRUE(Sounds().empty());
}

// Same pair as in the rejected swap; only the third argument differs. With true the exchange is
// kept without looking for a run, and it is charged and counted like a matching swap.
TEST_F(SwapTest, AForcedSwapStandsWithoutAMatch) {
  Chip& a = *CellAt(3, 1).GetChip();
  Chip& b = *CellAt(3, 0).GetChip();
  animation->SwapTwoItem(&a, &b, true);
  Finish();
  EXPECT_EQ(CellAt(3, 1).GetChip(), &b);
  EXPECT_EQ(CellAt(3, 0).GetChip(), &a);
  EXPECT_EQ(session->state.movesCount, 4);
  EXPECT_EQ(session->state.swapEvent, 1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"SwapSuccess"}));
}

// Each case sets up one obstacle on the same board, tries the matching swap of column 1, expects
// no change, and is then undone for the next case.
TEST_F(SwapTest, SwapsThatMayNotHappenChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Chip& a, Chip& b)> arrange;
  };
  const Case cases[] = {
      {"input off", [this](Chip&, Chip&) { animation->swapsAllowed = false; }},
      {"a swap under way", [this](Chip&, Chip&) { animation->swapping = true; }},
      {"not playing", [this](Chip&, Chip&) { session->state.isPlaying = false; }},
      {"no moves left", [this](Chip&, Chip&) { session->state.movesCount = 0; }},
      {"time up", [this](Chip&, Chip&) {
         level.limitation = Limitation::Time;
         // The reset below leaves timeLeft at 0. That no longer matters once the limitation is
         // Moves again, as the last swap of the test shows.
         session->state.timeLeft = 0;
       }},
      {"a chip moving", [this](Chip&, Chip&) {
         // The moving chip is at (0, 0), outside the pair: one chip in motion elsewhere is enough
         // to refuse a swap. The reset does not clear this flag, so it has to settle during the 30
         // frames.
         At(0, 0)->move = true;
         At(0, 0)->StateChanged();
       }},
      {"a chip being destroyed", [](Chip& a, Chip&) {
         a.destroying = true;
         a.StateChanged();
       }},
      {"a stone chip", [](Chip&, Chip& b) { b.chipType = "Block"; }},
      {"a blocker in a cell", [this](Chip&, Chip&) { Block(1, 0); }},
  };
  for (const Case& c : cases) {
    Chip& a = *CellAt(1, 1).GetChip();
    Chip& b = *CellAt(1, 0).GetChip();
    c.arrange(a, b);
    // Read after arrange, since one case sets the count to 0 itself.
    const int moves = session->state.movesCount;
    animation->SwapTwoItem(&a, &b, false);
    // Gives a swap that did start time to show up in the cells, positions or counters.
    Frames(30);
    EXPECT_EQ(CellAt(1, 1).GetChip(), &a) << c.name;
    ExpectUntouched(a, b, moves, c.name);
    // Back to a board that swaps.
    animation->swapping = false;
    animation->swapsAllowed = true;
    session->state.isPlaying = true;
    session->state.movesCount = 5;
    level.limitation = Limitation::Moves;
    a.destroying = false;
    a.StateChanged();
    b.chipType = "SimpleChip";
    CellAt(1, 0).block = nullptr;
  }
  // Shows that the resets really restore a board that swaps; a leftover obstacle could otherwise
  // let later cases pass for the wrong reason.
  animation->SwapTwoItem(CellAt(1, 1).GetChip(), CellAt(1, 0).GetChip(), false);
  EXPECT_EQ(session->state.animate, 1) << "the same swap once nothing stands in its way";
}

// Under a time limit the move count does not gate swaps. Zero moves refused the swap in the table
// above, but here it goes through because timeLeft is above 0.
TEST_F(SwapTest, ATimeLimitLetsASwapStandWithNoMovesLeft) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 3;
  session->state.movesCount = 0;
  Chip& a = *CellAt(1, 1).GetChip();
  animation->SwapTwoItem(&a, CellAt(1, 0).GetChip(), false);
  Finish();
  EXPECT_EQ(CellAt(1, 0).GetChip(), &a);
}

TEST_F(SwapTest, TheGestureHandlerSwapsWithTheNeighbourOnThatSide) {
  Chip& a = *CellAt(0, 1).GetChip();
  // Left of (0, 1) would be column -1 and above it row 2, both off the board, so neither call may
  // start anything.
  AnimationAssistant::PlayerSwap(&a, Side::Left);  // no cell there
  AnimationAssistant::PlayerSwap(&a, Side::Top);
  EXPECT_EQ(session->state.animate, 0);
  Chip& empty = *CellAt(2, 0).GetChip();
  engine::Scene::Destroy(&empty.object());
  // Lets the destruction take effect, so that (2, 0) is empty when the swap is asked for.
  Frames(1);
  AnimationAssistant::PlayerSwap(CellAt(2, 1).GetChip(), Side::Bottom);
  EXPECT_EQ(session->state.animate, 0) << "a swap with an empty cell gives up";

  AnimationAssistant::PlayerSwap(CellAt(1, 1).GetChip(), Side::Bottom);
  EXPECT_EQ(session->state.animate, 1);
  Finish();
  // Id 1 is green, the chip that was on top.
  EXPECT_EQ(CellAt(1, 0).GetChip()->id, 1);
  EXPECT_EQ(session->state.movesCount, 4);
}

TEST_F(SwapTest, AChipThatVanishesMidSwapNeverBlocksTheSession) {
  struct Case {
    const char* name;
    const char* cell;  // whose chip goes
    int afterFrames;
    bool standing;  // a pair that makes a match
  };
  const Case cases[] = {
      {"on the way there", "1_0", 4, true},
      {"on the way back", "3_0", 14, false},
  };
  for (const Case& c : cases) {
    // A matching pair (column 1) is caught on its only leg; a pair without a match (column 3) has
    // a second leg, which frame 14 falls in. Separate columns also keep the hole left by the first
    // case out of the second.
    const int x = c.standing ? 1 : 3;
    Chip& a = *CellAt(x, 1).GetChip();
    Chip& b = *CellAt(x, 0).GetChip();
    animation->SwapTwoItem(&a, &b, false);
    Frames(c.afterFrames);
    // Guards the timing: if the swap were already over, the case would prove nothing about a chip
    // lost halfway.
    ASSERT_TRUE(animation->swapping) << c.name;
    engine::Scene::Destroy(&b.object());
    Frames(3);
    EXPECT_FALSE(animation->swapping) << c.name;
    EXPECT_EQ(session->state.animate, 0) << c.name;
    EXPECT_EQ(session->state.movesCount, 5) << c.name;
    EXPECT_TRUE(a.canMove) << c.name;
    EXPECT_EQ(CellAt(x, 1).GetChip(), &a) << c.name << ": the one left keeps its own cell";
    EXPECT_EQ(CellAt(x, 0).GetChip(), nullptr) << c.name;
    // -1 marks a cell without a chip in the colour grid.
    EXPECT_EQ(Mirror(x, 0), -1) << c.name;
    // It glides home on its own.
    for (int i = 0; i < 40 && !(a.InPlace() && a.IsGravity()); ++i) Frames(1);
    EXPECT_TRUE(a.InPlace() && a.IsGravity()) << c.name;
    // Drops whatever this case played, such as the failure sound of the second.
    Sounds();
  }
}

TEST_F(SwapTest, AColourBombAndAPlainChipBecomeTheirMixInThePlainChipsCell) {
  Chip& bomb = *CellAt(1, 1).GetChip();
  bomb.chipType = "ColorBomb";
  bomb.powerId = 3;
  Chip& plain = *CellAt(1, 0).GetChip();
  engine::Log::Capture log;
  animation->SwapTwoItem(&bomb, &plain, false);
  int frames = 0;
  // Finish would also wait for animate, running past the moment checked here: the swap is over but
  // the session is still held.
  while (animation->swapping && frames < 50) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(log.Contains("mix effect"));
  // The chips have changed places by now, so the plain red chip (colour 0) stands in (1, 1), where
  // the bomb began.
  EXPECT_TRUE(log.Contains("Mix ColorBomb + SimpleChip at 1_1, colour 0")) << "the plain chip's cell and colour";
  EXPECT_TRUE(bomb.destroying && bomb.canHide) << "the colour bomb leaves";
  EXPECT_EQ(bomb.parentCell.get(), nullptr);
  EXPECT_FALSE(plain.destroying) << "the plain chip stays";
  EXPECT_EQ(session->state.animate, 1) << "held a little longer";
  // The move is charged only when the hold ends: 5 here, 4 after the 0.3 seconds below.
  EXPECT_EQ(session->state.movesCount, 5);

  Frames(static_cast<int>(0.3f / kDt) + 2);
  EXPECT_EQ(session->state.animate, 0);
  EXPECT_EQ(session->state.movesCount, 4);
  EXPECT_EQ(session->state.swapEvent, 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(SwapTest, TwoLineBombsBothLeaveAndMixInTheFirstOnesCell) {
  Chip& a = *CellAt(1, 1).GetChip();
  Chip& b = *CellAt(1, 0).GetChip();
  a.chipType = b.chipType = "CrossBomb";
  a.powerId = b.powerId = 2;
  // A Ref reads as null once its chip is destroyed, whereas a and b must not be used after Finish.
  const engine::Ref<Chip> refA = &a;
  const engine::Ref<Chip> refB = &b;
  engine::Log::Capture log;
  animation->SwapTwoItem(&a, &b, false);
  Finish();
  // The first chip has moved from (1, 1) down to (1, 0) by the time they mix, and colour 1 is its
  // green.
  EXPECT_TRUE(log.Contains("Mix CrossBomb + CrossBomb at 1_0, colour 1"));
  EXPECT_FALSE(refA || refB) << "both shrank away";
  EXPECT_EQ(CellAt(1, 0).GetChip(), nullptr);
  EXPECT_EQ(CellAt(1, 1).GetChip(), nullptr);
  EXPECT_EQ(session->state.movesCount, 4);
}

TEST_F(SwapTest, TheMixTableKnowsSevenPairsInEitherOrder) {
  // The service's first frame in SetUp has already filled the table, so the count below also shows
  // that filling it twice adds no duplicates.
  BombMixEffect::Initialize();
  EXPECT_EQ(BombMixEffect::data().size(), 7u);
  EXPECT_TRUE(BombMixEffect::ContainsPair("ColorBomb", "CrossBomb"));
  EXPECT_TRUE(BombMixEffect::ContainsPair("CrossBomb", "ColorBomb"));
  EXPECT_TRUE(BombMixEffect::ContainsPair("SimpleChip", "ColorBomb"));
  EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleChip", "SimpleChip"));
  EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleChip", "SimpleBomb"));
  EXPECT_FALSE(BombMixEffect::ContainsPair("RainbowHeart", "ColorBomb"));
  const BombPair ab{"SimpleBomb", "CrossBomb"};
  const BombPair ba{"CrossBomb", "SimpleBomb"};
  EXPECT_EQ(ab, ba);
  // Equal pairs need equal hashes, or a lookup in the other order could miss the stored entry.
  EXPECT_EQ(std::hash<BombPair>{}(ab), std::hash<BombPair>{}(ba));
  EXPECT_EQ(BombMixEffect::data().at(ba), "SimpleCrossMixEffect");
}

TEST_F(SwapTest, TheInstantSwapExchangesCellsAtOnce) {
  Chip& a = *CellAt(0, 0).GetChip();
  Chip& b = *CellAt(2, 0).GetChip();
  engine::Log::Capture log;
  animation->SwapTwoItemNow(&a, &b);
  EXPECT_TRUE(log.Contains("swap ne"));
  EXPECT_EQ(CellAt(2, 0).GetChip(), &a);
  EXPECT_EQ(CellAt(0, 0).GetChip(), &b);
  // The grid changes within the call, before a frame runs: blue (2) is now at (2, 0) and green (1)
  // at (0, 0). The cells need not be neighbours.
  EXPECT_EQ(Mirror(2, 0), 2);
  EXPECT_EQ(Mirror(0, 0), 1);
  EXPECT_GT(b.movementID, a.movementID);
  EXPECT_EQ(session->state.animate, 0);
  for (int i = 0; i < 60 && !(a.InPlace() && b.InPlace()); ++i) Frames(1);
  EXPECT_TRUE(a.InPlace() && b.InPlace()) << "both glide to their new cells";

  animation->SwapTwoItemNow(&a, &a);
  // Blocks the cell that b now holds, so the next call has to leave both chips where they are.
  Block(0, 0);
  animation->SwapTwoItemNow(&a, &b);
  EXPECT_EQ(CellAt(2, 0).GetChip(), &a) << "the same chip, or a blocker in a cell: nothing";
  EXPECT_EQ(CellAt(0, 0).GetChip(), &b);
}

TEST_F(SwapTest, AnExplosionPushesChipsAwayHarderWhenCloser) {
  struct Case {
    int x, y;
    Vec2 impulse;
  };
  // Centre (0, 0), radius 2, force 10: d * 10 * ((2 - |d|) / 2)^2.
  const Case cases[] = {
      {0, 0, {0, 0}},
      {1, 0, {2.5f, 0}},
      {0, 1, {0, 2.5f}},
      {1, 1, {10 * 0.0857864f, 10 * 0.0857864f}},
      {2, 0, {0, 0}},  // on the rim
      {3, 1, {0, 0}},  // outside
  };
  // No frame runs between the push and the reads, so each impulse is just what the push added. For
  // (1, 1), |d| is 1.41421, (2 - 1.41421) / 2 is 0.292893 and its square 0.0857864, times 10 on
  // each axis.
  Chip::PushFrom({0, 0}, 2, 10);
  // The chip at (3, 1) needs the radius check, not just the formula: squaring hides the negative
  // (2 - 3.162) / 2 and would give about 10.1 along x.
  for (const Case& c : cases) {
    const Vec2 got = At(c.x, c.y)->impulse;
    EXPECT_NEAR(got.x, c.impulse.x, 1e-4f) << c.x << "_" << c.y;
    EXPECT_NEAR(got.y, c.impulse.y, 1e-4f) << c.x << "_" << c.y;
  }
  Chip::PushFrom({0, 0}, 2, 10);
  // 2.5 from each of the two pushes.
  EXPECT_NEAR(At(1, 0)->impulse.x, 5, 1e-4f) << "pushes add up";
}

// The headless player's gesture on a board laid out as the game's: cells 0.7 apart, seen by
// the game scene's camera on a 720 x 1280 screen; press on a cell's centre, move one cell's
// distance over 6 frames, release.
TEST_F(SwapTest, ADragOfOneCellThroughTheGameCameraSwaps) {
  platform::ScriptedInput in(platform::ScriptDevice::Mouse);
  engine::Screen::SetSize(720, 1280);
  Cell::folder()->transform.localScale = {0.7f, 0.7f};
  // Under the folder's 0.7 scale a unit collider covers 0.7 x 0.7, so neighbouring cells touch
  // without gaps.
  for (const auto& entry : Cell::all()) entry.second->object().Add<engine::BoxCollider2D>().size = {1, 1};
  engine::Object& camObject = engine::Scene::Create("Main Camera");
  camObject.tag = "MainCamera";
  // Taking 6.4 as half the view's height, 12.8 units fill 1280 pixels, so the drag of 0.7 is 70
  // pixels long.
  camObject.Add<engine::Camera>().orthographicSize = 6.4f;
  engine::Object& control = engine::Scene::Create("ControlAssistant");
  control.Add<ControlAssistant>().controlCamera = camObject.Get<engine::Camera>();

  Chip& a = *CellAt(1, 1).GetChip();
  const Vec2 from = CellAt(1, 1).transform().position();
  in.Drag(platform::ScriptPoint::World(from), platform::ScriptPoint::World(from + Vec2{0, -0.7f}), 6);
  // Runs past the 6 frames of the drag so that the swap has begun; called earlier, Finish would
  // see nothing under way and return at once.
  Frames(8);
  Finish();
  EXPECT_EQ(CellAt(1, 0).GetChip(), &a);
  EXPECT_EQ(session->state.movesCount, 4);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"SwapSuccess"}));
}

}  // namespace
}  // namespace match_test
