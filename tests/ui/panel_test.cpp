/*
 * Shows and hides a Panel with SetVisible, steps the headless clock by hand and checks the
 * object's own active flag, its alpha and the count Panel::uiAnimation(). That count is shared by
 * the whole program: a panel adds one while its clip runs and gives it back at the end, on
 * interruption or on removal. The fixture zeroes it before a test and expects zero after shutdown,
 * so a test may stop in the middle of a clip. With 0.125 s steps and 0.5 s clips, a clip ends on
 * its fourth frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "panel_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

using PanelTest = PanelTest;

TEST_F(PanelTest, ShowClipFollowsUnscaledTimeAndCountsWhileItRuns) {
  Panel& panel = MakePanel("P");
  hp.Step();
  Time::SetTimeScale(0);  // a paused game still animates its interface

  panel.SetVisible(true, false);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_NEAR(AlphaOf(panel), 0.25f, 1e-5);  // the first step is applied at once
  EXPECT_TRUE(panel.isPlaying());
  EXPECT_EQ(Panel::uiAnimation(), 1);

  // Two steps are 0.25 s of a 0.5 s clip, so alpha is 0.5; if the pose made inside SetVisible had
  // counted as time it would be 0.75.
  hp.Run(2);
  EXPECT_NEAR(AlphaOf(panel), 0.5f, 1e-5);  // restarted from 0 after that first pose
  hp.Run(1);
  EXPECT_EQ(Panel::uiAnimation(), 1);
  hp.Run(1);
  EXPECT_FLOAT_EQ(AlphaOf(panel), 1);
  EXPECT_FALSE(panel.isPlaying());
  EXPECT_EQ(panel.currentClip, "");
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_FALSE(panel.anim->IsPlaying());  // the player never ran the clip by itself
}

TEST_F(PanelTest, HideClipKeepsThePanelUpUntilItsEnd) {
  Panel& panel = MakePanel("P");
  panel.SetVisible(true, true);
  hp.Step();
  ASSERT_EQ(Panel::uiAnimation(), 0);

  panel.SetVisible(false, false);
  EXPECT_EQ(Panel::uiAnimation(), 1);  // from the start, so no page request slips in
  hp.Run(3);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 1);
  hp.Step();
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(panel), 0);
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

TEST_F(PanelTest, PanelWithoutClipsShowsAndHidesAtOnce) {
  Panel& panel = MakePanel("P", nullptr, {.show = false, .hide = false});
  panel.SetVisible(true, false);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
  panel.SetVisible(false, false);
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

// Even an immediate show is counted until the next step, and an immediate hide leaves the object
// active until then.
TEST_F(PanelTest, ImmediateShowAndHideEndOnTheNextStep) {
  Panel& panel = MakePanel("P");
  panel.SetVisible(true, true);
  EXPECT_EQ(Panel::uiAnimation(), 1);
  hp.Step();
  EXPECT_FLOAT_EQ(AlphaOf(panel), 1);
  EXPECT_EQ(Panel::uiAnimation(), 0);

  panel.SetVisible(false, true);
  EXPECT_TRUE(panel.object().activeSelf());
  hp.Step();
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

// The refused show neither restarts nor reverses anything: two frames of the hide before it and
// two after make up the clip's four.
TEST_F(PanelTest, ShowDuringAHideIsIgnoredAndTheHideCompletes) {
  Panel& panel = MakePanel("P");
  panel.SetVisible(true, true);
  hp.Step();
  panel.SetVisible(false, false);
  hp.Run(2);
  panel.SetVisible(true, false);
  EXPECT_EQ(panel.currentClip, "Hide");
  hp.Run(2);
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

// The count follows the change from idle to playing, not the number of calls. The test ends
// mid-clip, so the fixture's teardown also checks that the one count comes back.
TEST_F(PanelTest, ShowingTwiceDoesNotCountTwice) {
  Panel& panel = MakePanel("P");
  panel.SetVisible(true, false);
  panel.SetVisible(true, false);
  panel.SetIsPlaying(true);
  EXPECT_EQ(Panel::uiAnimation(), 1);
}

// Something other than the panel switches it off (or removes it) in the middle of its clip.
struct Interruption {
  const char* what;
  std::function<void(Panel&, Object& parent)> act;
  bool panelStaysUp;  // its own flag, once the interruption is undone
};

class PanelInterrupted : public PanelTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(PanelInterrupted, GivesTheCountBackAndLetsLaterClipsCount) {
  Object& parent = Scene::Create("Parent");
  Panel& panel = MakePanel("P", &parent);
  Ref<Panel> ref(panel);
  panel.SetVisible(true, false);
  hp.Step();
  ASSERT_EQ(Panel::uiAnimation(), 1);

  GetParam().act(panel, parent);
  hp.Step();  // a removal takes effect at the end of the frame
  EXPECT_EQ(Panel::uiAnimation(), 0) << GetParam().what;
  if (!ref) return;  // removed, and its count with it
  // Undoes the parent case, as SetEnabled below undoes the component case; for the other rows
  // these calls change nothing. Waking up must not resume the cut clip or count it again.
  parent.SetActive(true);
  hp.Step();
  EXPECT_EQ(Panel::uiAnimation(), 0);
  ref->SetEnabled(true);
  EXPECT_EQ(ref->object().activeSelf(), GetParam().panelStaysUp);
  if (GetParam().panelStaysUp) {
    EXPECT_FLOAT_EQ(AlphaOf(*ref), 1);  // the show jumped to its end
  }

  // Asks for the opposite of the present state, so that a clip has to start: a show for the panel
  // whose own object was switched off, a hide for the other two.
  ref->SetVisible(!ref->object().activeSelf(), false);
  hp.Step();
  EXPECT_EQ(Panel::uiAnimation(), 1);  // the next clip counts as usual
  hp.Run(4);
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

// Switching off the panel's own object is taken as its new state, while a parent or a disabled
// component leaves its own flag set. The two removal rows end the test before panelStaysUp is
// read.
const Interruption kInterruptions[] = {
    {"its own object switched off", [](Panel& p, Object&) { p.object().SetActive(false); }, false},
    {"a parent switched off", [](Panel&, Object& parent) { parent.SetActive(false); }, true},
    {"the component disabled", [](Panel& p, Object&) { p.SetEnabled(false); }, true},
    {"the panel removed", [](Panel& p, Object&) { Scene::Destroy(p.object()); }, false},
    {"its parent removed", [](Panel&, Object& parent) { Scene::Destroy(parent); }, false},
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.what; }

// Rows are named by index because the descriptions hold spaces, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(Cases, PanelInterrupted, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& row) { return std::to_string(row.index); });

// The count is given back inside SetActive, before a frame passes. The later removal must find
// nothing outstanding, or the count would fall to -1.
TEST_F(PanelTest, HideCutShortByAParentFinishesAndTheRemovalGivesNothingBackTwice) {
  Object& parent = Scene::Create("Parent");
  Panel& panel = MakePanel("P", &parent);
  panel.SetVisible(true, true);
  hp.Step();
  panel.SetVisible(false, false);
  hp.Step();
  ASSERT_EQ(Panel::uiAnimation(), 1);
  parent.SetActive(false);
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_FALSE(panel.object().activeSelf());  // hidden, as the hide would have left it
  Scene::Destroy(parent);
  hp.Step();
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

TEST_F(PanelTest, PanelUnderAnInactiveParentJumpsToTheEndOfItsClip) {
  Object& parent = Scene::Create("Parent");
  parent.SetActive(false);
  Panel& panel = MakePanel("P", &parent);
  panel.SetVisible(true, false);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_FLOAT_EQ(AlphaOf(panel), 1);
  panel.SetVisible(false, false);
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

TEST_F(PanelTest, PanelWithoutAPlayerGetsOne) {
  Object& o = Scene::Create("P");
  o.SetActive(false);
  auto& panel = o.Add<Panel>();
  panel.show.name = "PanelShow";  // from the game's content
  panel.hide.name = "PanelHide";
  Log::Capture log;
  panel.SetVisible(true, false);
  ASSERT_TRUE(panel.anim);
  EXPECT_FALSE(panel.anim->playAutomatically);
  EXPECT_EQ(Panel::uiAnimation(), 1);
  EXPECT_TRUE(log.lines().empty());
}

// A count taken for a clip that does not exist would have no end to give it back.
TEST_F(PanelTest, UnknownClipShowsAtOnceInsteadOfHoldingTheInterface) {
  Panel& panel = MakePanel("P");
  panel.show.name = "Nowhere";
  Log::Capture log;
  panel.SetVisible(true, false);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
