/*
 * Writes scores into the session or the profile, steps frames of a sixtieth of a second and checks
 * what the score displays make of them. ScoreBar chases the session's score, raises the session's
 * star count when it passes a threshold and announces the star through the static onStarGet, which
 * the star marks on the bar listen to. The counter chases the same score on its own; the star
 * pictures compare a score with the level's thresholds. Objects are made switched off, given their
 * fields and switched on last, so that whatever runs on activation finds them set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/level.h"
#include "board/score_bubble.h"
#include "display_fixture.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/sprite.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "services/content_assistant.h"
#include "ui/score_bar.h"
#include "ui/score_bar_notch.h"
#include "ui/score_bar_star.h"
#include "ui/score_counter.h"
#include "ui/score_star.h"
#include "ui/score_star_from_memory.h"

using namespace engine;
using display_test::DisplayTest;
using display_test::StarLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class ScoreDisplayTest : public DisplayTest {
 protected:
  ScoreBar& MakeBar() {
    Object& o = Inactive("ScoreBar");
    auto& bar = o.Add<ScoreBar>();
    bar.img = &o.Add<Image>();
    o.SetActive(true);
    return bar;
  }
};

TEST_F(ScoreDisplayTest, BarFollowsAJumpOfTheScoreAndAwardsEachStarAsItPassesIt) {
  StarLog stars;
  ScoreBar& bar = MakeBar();
  EXPECT_EQ(bar.max, 3000);
  session->state.score = 2500;

  hp.Step();
  EXPECT_FLOAT_EQ(bar.current, 5) << "300 points a second: a tenth of the bar";

  // At 5 points a frame the thresholds of 1000 and 2000 fall on frames 200 and 400, and 2500 on
  // frame 500; the last hundred frames check that a standing score awards nothing more.
  int firstAt = 0, secondAt = 0;
  for (int frame = 2; frame <= 600; ++frame) {
    hp.Step();
    if (!firstAt && session->state.stars == 1) firstAt = frame;
    if (!secondAt && session->state.stars == 2) secondAt = frame;
  }
  EXPECT_EQ(firstAt, 200) << "1000 points shown after 3.3 s";
  EXPECT_EQ(secondAt, 400);
  EXPECT_EQ(session->state.stars, 2);
  EXPECT_THAT(stars.got, ElementsAre(StarType::First, StarType::Second)) << "each raised once, never Third";
  EXPECT_FLOAT_EQ(bar.current, 2500);
  EXPECT_FLOAT_EQ(bar.target, 2500);
  EXPECT_FLOAT_EQ(bar.img->fillAmount, 2500.0f / 3000.0f);
}

// starsBefore is put into the session before the bar exists, and raised lists just the events that
// should follow: a score of 3200 with two stars already earned raises Third alone and ends at 3.
struct FirstFrameCase {
  const char* name;
  int score;
  int starsBefore;
  std::vector<StarType> raised;
  int starsAfter;
};
void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class BarFirstFrame : public ScoreDisplayTest, public ::testing::WithParamInterface<FirstFrameCase> {};

// A bar shown while the score is already up starts there, so one frame can pass several
// thresholds; stars earned before are not raised again.
TEST_P(BarFirstFrame, AwardsInOrderOnce) {
  const FirstFrameCase& c = GetParam();
  session->state.score = c.score;
  session->state.stars = c.starsBefore;
  StarLog stars;
  ScoreBar& bar = MakeBar();
  hp.Step();
  EXPECT_THAT(stars.got, ElementsAreArray(c.raised));
  EXPECT_EQ(session->state.stars, c.starsAfter);
  hp.Run(3);
  EXPECT_THAT(stars.got, ElementsAreArray(c.raised)) << "nothing more while the score stands";
  // At 3200 the bar's value goes past its 3000 maximum: current is not capped.
  EXPECT_FLOAT_EQ(bar.current, static_cast<float>(c.score));
}

// 999 and 1000 fix the rule that reaching a threshold is enough. The last row has a score worth
// two stars but three already earned: the count does not go down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarFirstFrame,
    ::testing::Values(FirstFrameCase{"BelowFirst", 999, 0, {}, 0},
                      FirstFrameCase{"ExactlyFirst", 1000, 0, {StarType::First}, 1},
                      FirstFrameCase{"PastTwo", 2500, 0, {StarType::First, StarType::Second}, 2},
                      FirstFrameCase{"AllThree", 3000, 0, {StarType::First, StarType::Second, StarType::Third}, 3},
                      FirstFrameCase{"TwoEarnedBefore", 3200, 2, {StarType::Third}, 3},
                      FirstFrameCase{"AllEarnedBefore", 2500, 3, {}, 3}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScoreDisplayTest, BarWithoutALevelMovesButAwardsNothing) {
  LevelProfile::main() = nullptr;
  StarLog stars;
  ScoreBar& bar = MakeBar();
  bar.max = 3000;
  session->state.score = 3000;
  // With 3000 set by hand as the maximum, 5 points a frame need 600 frames, so 1000 leave room.
  // There is no level to supply thresholds.
  hp.Run(1000);
  EXPECT_FLOAT_EQ(bar.current, 3000);
  EXPECT_TRUE(stars.got.empty());
  EXPECT_EQ(session->state.stars, 0);
}

TEST_F(ScoreDisplayTest, NotchesSitAtTheirThresholdsAlongTheBar) {
  Object& back = Scene::Create("Bar");
  back.Add<RectTransform>().sizeDelta = {480, 40};
  std::vector<RectTransform*> rects;
  for (StarType star : {StarType::First, StarType::Second, StarType::Third}) {
    Object& o = Inactive("Notch", &back);
    auto& rect = o.Add<RectTransform>();
    // Neither number is a result to expect from the placing: -1 would betray an x that was not
    // set, and a y other than 7 one that was wrongly changed.
    rect.anchoredPosition = {-1, 7};
    o.Add<ScoreBarNotch>().star = star;
    o.SetActive(true);
    rects.push_back(&rect);
  }
  // The star's share of the third threshold times the parent's width: 1000 / 3000 of 480 is 160.
  EXPECT_FLOAT_EQ(rects[0]->anchoredPosition.x, 160);
  EXPECT_FLOAT_EQ(rects[1]->anchoredPosition.x, 320);
  EXPECT_FLOAT_EQ(rects[2]->anchoredPosition.x, 480);
  EXPECT_FLOAT_EQ(rects[1]->anchoredPosition.y, 7) << "only the horizontal place is set";
}

std::shared_ptr<const AnimationClip> Pop() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pop";
  clip->length = 0.5f;
  ClipTrack grow;
  grow.property = ClipProperty::Scale;
  grow.keys = {{0, {0, 0}, {}, false}, {0.5f, {1, 1}, {}, false}};
  clip->tracks.push_back(grow);
  return clip;
}

TEST_F(ScoreDisplayTest, BarStarsShowWhatIsEarnedAndPlayInTheirOwnStar) {
  session->state.stars = 2;
  std::vector<ScoreBarStar*> marks;
  for (StarType star : {StarType::First, StarType::Second, StarType::Third}) {
    Object& o = Inactive("Star");
    o.Add<Image>();
    auto& anim = o.Add<Animation>();
    anim.playAutomatically = false;
    anim.clip.name = "Pop";
    anim.AddClip(Pop());
    o.Add<ScoreBarStar>().starType = star;
    o.SetActive(true);
    marks.push_back(o.Get<ScoreBarStar>());
  }
  EXPECT_EQ(marks[2]->state, "Pop");
  EXPECT_TRUE(marks[1]->filled);
  EXPECT_TRUE(marks[1]->image->enabled());
  EXPECT_FALSE(marks[2]->filled);
  EXPECT_FALSE(marks[2]->image->enabled());
  // The clip opens at scale 0; a mark still waiting for its star must not be left in that pose.
  EXPECT_EQ(marks[2]->transform().localScale, (Vec2{1, 1}));

  // Switched on once, so that it has had its chance to start listening, and then off. Its image is
  // disabled beforehand, which makes an unwanted reaction visible.
  Object& hidden = Inactive("HiddenThird");
  hidden.Add<Image>().SetEnabled(false);
  hidden.Add<Animation>().AddClip(Pop());
  hidden.Add<ScoreBarStar>().starType = StarType::Third;
  hidden.SetActive(true);
  hidden.SetActive(false);

  ScoreBar::onStarGet().Invoke(StarType::Third);
  EXPECT_TRUE(marks[2]->image->enabled());
  EXPECT_TRUE(marks[2]->anim->IsPlaying("Pop"));
  EXPECT_FALSE(marks[1]->anim->IsPlaying()) << "not its star";
  EXPECT_FALSE(hidden.Get<Image>()->enabled()) << "a star off screen stays as it is";
}

TEST_F(ScoreDisplayTest, CounterCatchesUpFrameByFrameAndLandsOnTheScore) {
  platform::HeadlessPlatform eighths(0.125f);
  Object& o = Inactive("ScoreCounter");
  o.Add<Text>();
  auto& counter = o.Add<ScoreCounter>();
  counter.updateSpeed = 2;  // a quarter of the gap per eighth of a second
  o.SetActive(true);
  session->state.score = 1000;

  std::vector<int> shown;
  for (int frame = 0; frame < 6; ++frame) {
    eighths.Step();
    shown.push_back(counter.current);
  }
  // 0 + 250; 250 + 187.5 up to 438; 438 + 140.5 up to 579; then 685, 764, 823.
  EXPECT_THAT(shown, ElementsAre(250, 438, 579, 685, 764, 823));

  int previous = counter.current, frames = 6;
  // The limit of 200 ends the loop if the counter stalls. A gap of 3 moves it by 0.75, which
  // rounding down would lose for good; with rounding up, the same rule reaches 1000 on frame 22.
  while (counter.current != 1000 && frames < 200) {
    eighths.Step();
    ++frames;
    ASSERT_GT(counter.current, previous) << "rounding up moves it every frame";
    ASSERT_LE(counter.current, 1000) << "never past the score";
    previous = counter.current;
  }
  EXPECT_EQ(counter.current, 1000);
  EXPECT_LT(frames, 40);
  EXPECT_EQ(o.Get<Text>()->text, "1000");

  session->state.score = 0;  // a restarted level
  // Coming down, rounding has to go the other way: from 3 the step leads to 2.25, and rounding
  // that up would hold it at 3.
  EXPECT_TRUE(eighths.RunUntil([&] { return counter.current == 0; }, 200)) << "comes down as exactly";
  EXPECT_EQ(o.Get<Text>()->text, "0");
}

// The value is taken on activation, before a frame runs, so a counter shown late does not climb
// from 0.
TEST_F(ScoreDisplayTest, CounterStartsAtTheScoreItIsShownWith) {
  session->state.score = 740;
  Object& o = Inactive("ScoreCounter");
  o.Add<Text>();
  auto& counter = o.Add<ScoreCounter>();
  o.SetActive(true);
  EXPECT_EQ(counter.current, 740);
  hp.Step();
  EXPECT_EQ(o.Get<Text>()->text, "740");
}

class StarPictureTest : public ScoreDisplayTest {
 protected:
  void SetUp() override {
    ScoreDisplayTest::SetUp();
    LevelProfile record;
    record.level = 4;
    record.firstStarScore = 1000;
    record.secondStarScore = 2000;
    record.thirdStarScore = 3000;
    ASSERT_TRUE(Level::Register(std::move(record)));
    // Points at the registered copy; record has been moved from and ends with this function.
    LevelProfile::main() = &Level::all().at(4);
  }
  void TearDown() override {
    ScoreDisplayTest::TearDown();
  }

  ScoreStar& MakeStar(StarType type, bool fromCurrentScore) {
    Object& o = Inactive("ScoreStar");
    o.Add<Image>();
    o.Add<Animation>().playAutomatically = false;
    auto& star = o.Add<ScoreStar>();
    star.starType = type;
    star.fromCurrentScore = fromCurrentScore;
    star.fullStar.name = "Full";
    star.emptyStar.name = "Empty";
    o.SetActive(true);
    return star;
  }
};

// The two readers treat a threshold differently. With a best of 2000, ScoreStar takes reaching it
// as enough and fills two stars; HowManyStars wants more, so just the 1000 is beaten.
TEST_F(StarPictureTest, BestScoreOnAThresholdFillsItsStarButDoesNotCountOnTheMap) {
  Profile().SetScore(4, 2000);
  std::vector<ScoreStar*> stars;
  for (StarType type : {StarType::First, StarType::Second, StarType::Third}) stars.push_back(&MakeStar(type, false));
  EXPECT_EQ(stars[0]->image->sprite.name, "Empty");
  hp.Run(40);  // past the first half second

  EXPECT_TRUE(stars[0]->filled);
  EXPECT_TRUE(stars[1]->filled);
  EXPECT_FALSE(stars[2]->filled);
  EXPECT_EQ(stars[1]->image->sprite.name, "Full");
  EXPECT_TRUE(stars[1]->anim->enabled());
  EXPECT_EQ(stars[2]->image->sprite.name, "Empty");
  EXPECT_FALSE(stars[2]->anim->enabled());

  EXPECT_EQ(ScoreStarFromMemory::HowManyStars(4), 1) << "the map wants more than the threshold";
  EXPECT_EQ(ScoreStarFromMemory::HowManyStars(5), 0) << "no such level";
}

TEST_F(StarPictureTest, StarOnThisPlaysScoreFillsOnceItsThresholdIsReached) {
  hp.Run(30);  // the first look waits for half a second of the game's run
  ScoreStar& star = MakeStar(StarType::Second, true);
  session->state.score = 1999;
  hp.Step();
  EXPECT_FALSE(star.filled);
  session->state.score = 2000;
  // The step above looked at 1999. The next look is due half a second, or 30 frames, after it: 28
  // are too few, and two more reach it.
  hp.Run(28);
  EXPECT_FALSE(star.filled) << "looks only every half second";
  hp.Run(2);
  EXPECT_TRUE(star.filled);
  EXPECT_EQ(star.image->sprite.name, "Full");
}

TEST_F(StarPictureTest, MemoryStarsPickThePictureOfTheCount) {
  UserProfile& profile = Profile();
  struct Case {
    int best;
    const char* picture;
  };
  // The best score is cleared for each row so that rows do not affect one another. 1001 and 3001
  // are used because the map's count needs more than the threshold.
  for (Case c : {Case{0, ""}, Case{1001, "One"}, Case{2500, "Two"}, Case{3001, "Three"}}) {
    profile.score.Clear();
    profile.SetScore(4, c.best);
    Object& o = Inactive("LevelStars");
    o.Add<Image>();
    o.Add<SpriteRenderer>();
    auto& stars = o.Add<ScoreStarFromMemory>();
    stars.level = 4;
    stars.oneStar.name = "One";
    stars.twoStar.name = "Two";
    stars.threeStar.name = "Three";
    o.SetActive(true);
    SCOPED_TRACE(c.best);
    EXPECT_EQ(o.Get<Image>()->sprite.name, c.picture);
    EXPECT_EQ(o.Get<Image>()->enabled(), std::string(c.picture) != "");
    EXPECT_EQ(o.Get<SpriteRenderer>()->sprite.name, c.picture);
  }
}

class ScoreBubbleTest : public ScoreDisplayTest {
 protected:
  void SetUp() override {
    ScoreDisplayTest::SetUp();
    Object& o = Inactive("ContentAssistant");
    o.Add<ContentAssistant>().items = {{TemplateRef{"ScoreBubble"}, "Effects"}};
    o.SetActive(true);
    board = &Scene::Create("Board");
    // The board is off the origin and the chip is not its child, so a bubble placed by local
    // instead of world coordinates would end up somewhere else.
    board->transform.localPosition = {10, 0};
    Cell::folder() = board;
    chip = &Scene::Create("Chip");
    chip->transform.localPosition = {11, 2};
  }
  void TearDown() override {
    ScoreDisplayTest::TearDown();
  }
  Object* board = nullptr;
  Object* chip = nullptr;
};

TEST_F(ScoreBubbleTest, TheTemplateShowsTheTintedScoreOnTheBoardAndGoesAwayAfterItsClip) {
  ScoreBubble* bubble = ScoreBubble::Bubbling(150, chip->transform, 2);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->colorID, 2);
  ASSERT_NE(bubble->text.get(), nullptr);
  EXPECT_EQ(bubble->text->text, "150") << "from the first frame it is drawn";
  Ref<ScoreBubble> alive = bubble;
  hp.Step();
  ASSERT_NE(bubble->text.get(), nullptr);
  EXPECT_EQ(bubble->text->text, "150");
  EXPECT_EQ(bubble->text->color, ScoreBubble::colors[2]);
  EXPECT_EQ(bubble->transform().parent(), board) << "it follows the board";
  // The board's (10, 0) plus (1, 2) inside it: joining the board must not move the bubble on
  // screen.
  EXPECT_EQ(bubble->transform().position(), (Vec2{11, 2}));
  EXPECT_TRUE(bubble->animationc->IsPlaying());

  // With the step above this makes 46 frames, about 0.77 s; fifteen more make 61, just over a
  // second. From here on alive is asked instead of bubble, whose object is gone by the end.
  hp.Run(45);
  EXPECT_TRUE(alive) << "still rising";
  hp.Run(15);
  EXPECT_FALSE(alive) << "gone once its clip has played";
}

// 7 must not be used as an index into ScoreBubble::colors; leaving the colour out gives -1, which
// ends in the same white.
TEST_F(ScoreBubbleTest, ColoursOutsideTheSixAndNoColourAreWhite) {
  ScoreBubble* odd = ScoreBubble::Bubbling(30, chip->transform, 7);
  ScoreBubble* plain = ScoreBubble::Bubbling(60, chip->transform);
  ASSERT_NE(odd, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->colorID, -1);
  hp.Step();
  EXPECT_EQ(odd->text->color, Color::White());
  EXPECT_EQ(plain->text->color, Color::White());
  EXPECT_EQ(plain->text->text, "60");
}

}  // namespace
