/*
 * Exercises UIAssistant's page switching against real panels that fade over several frames. The
 * fixture builds four panels under one root, describes pages over them and records what a page
 * listener sees at each switch. Showing a page starts panel animations, and while
 * Panel::uiAnimation() is above 0 further page requests and level loads are dropped, so tests call
 * Settle between requests unless the dropping is the point. Other tests cover the way back through
 * earlier pages, soundtracks, screen resizes and the removal of the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level.h"
#include "board/level_profile.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "panel_fixture.h"
#include "platform/headless/audio_recorder.h"
#include "services/audio_assistant.h"
#include "services/ui_assistant.h"

using namespace engine;
using namespace ui_test;

namespace {

// Waits the way level loading does: while any panel animates.
struct Loader : Component {
  // Stays -1 until the wait is over, so a load that never finished can't pass for one that did.
  long loadedFrame = -1;
  // The count is tested before the first wait, so with no panel animating the routine records the
  // frame it first runs in.
  Routine Load() {
    while (Panel::uiAnimation() > 0) co_await NextFrame{};
    loadedFrame = Time::frameCount();
  }
};

class UIAssistantTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    root = &Scene::Create("UI");
    // The panels must exist before the pages are built, because Page looks them up by name under
    // the root.
    for (const char* name : {"A", "B", "Overlay", "Badge"}) MakePanel(name, root);
    ui = &root->Add<UIAssistant>();
    ui->pages = {
        Page("A", {"A"}),
        Page("B", {"B"}),
        Page("Overlay", {"Overlay"}, {"A", "B"}),
        Page("Both", {"A", "B"}),
    };
    // A separate object outside the root, so the subscriptions made on its behalf don't belong to
    // the interface under test.
    listener = &Scene::Create("Listener");
    // Each entry reads "page:current<previous" followed by the panels that are up. "A:A<Both A B"
    // means A was shown after Both while B was still fading out.
    UIAssistant::onShowPage().Add(*listener, [this](const std::string& page) {
      // What a listener sees: the new page in place and its panels already up.
      std::string seen = page + ":" + ui->GetCurrentPage() + "<" + ui->previousPage;
      for (const char* name : {"A", "B", "Overlay", "Badge"})
        if (PanelNamed(name).object().activeSelf()) seen += " " + std::string(name);
      shown.push_back(seen);
    });
  }
  void TearDown() override {
    PanelTest::TearDown();
  }

  // Both lists must name existing panels, since PanelNamed dereferences the lookup unchecked.
  // Panels in neither list are hidden when the page is shown; those in ignoringPanels are left as
  // they are.
  UIAssistant::Page Page(std::string name, std::vector<std::string> panels, std::vector<std::string> ignoring = {}) {
    UIAssistant::Page page;
    page.name = std::move(name);
    for (const auto& p : panels) page.panels.emplace_back(&PanelNamed(p));
    for (const auto& p : ignoring) page.ignoringPanels.emplace_back(&PanelNamed(p));
    return page;
  }
  Panel& PanelNamed(const std::string& name) { return *root->transform.Find(name)->Get<Panel>(); }
  bool Up(const std::string& name) { return PanelNamed(name).object().activeSelf(); }
  // Needed before a further ShowPage, which would otherwise be dropped. It waits for the shared
  // animation count, so it covers panels fading out as well as in.
  void Settle() {
    ASSERT_TRUE(hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 20));
  }

  Object* root = nullptr;
  UIAssistant* ui = nullptr;
  Object* listener = nullptr;
  std::vector<std::string> shown;
};

TEST_F(UIAssistantTest, FirstFrameFindsEveryPanelAndShowsTheDefaultPageAtOnce) {
  // Two pages claim to be the default, B at index 1 and Both at index 3; the first in the list
  // wins.
  ui->pages[1].defaultPage = true;
  ui->pages[3].defaultPage = true;
  EXPECT_EQ(UIAssistant::main(), ui);
  hp.Step();
  ASSERT_EQ(ui->panels.size(), 4u);  // the hidden ones too
  EXPECT_EQ(ui->panels[0].get(), &PanelNamed("A"));
  EXPECT_EQ(ui->GetCurrentPage(), "B");
  EXPECT_EQ(ui->previousPage, "");
  hp.Step();
  EXPECT_FLOAT_EQ(AlphaOf(PanelNamed("B")), 1);  // immediate: done on the next step
  EXPECT_EQ(Panel::uiAnimation(), 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"B:B< B"}));
}

TEST_F(UIAssistantTest, RequestsWhileAPanelAnimatesAreDroppedNotQueued) {
  hp.Step();
  ui->ShowPage("A");
  EXPECT_EQ(Panel::uiAnimation(), 1);
  ui->ShowPage("B");
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  EXPECT_FALSE(Up("B"));
  // Checking again after the animation has ended tells a dropped request from one that was merely
  // postponed.
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  EXPECT_FALSE(Up("B"));
  ui->ShowPage("B");
  EXPECT_EQ(ui->GetCurrentPage(), "B");
}

TEST_F(UIAssistantTest, SwitchingHidesTheOthersAndTellsListenersAfterward) {
  hp.Step();
  ui->ShowPage("Both");
  Settle();
  ui->ShowPage("A");
  EXPECT_TRUE(Up("B"));  // still fading out
  ui->ShowPage("Both");  // a hide alone holds requests back too
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  Settle();
  EXPECT_FALSE(Up("B"));
  // B is still listed in the second entry because listeners are told when the switch starts, not
  // when the old panels have finished fading.
  EXPECT_EQ(shown, (std::vector<std::string>{"Both:Both< A B", "A:A<Both A B"}));
}

TEST_F(UIAssistantTest, TheCurrentPageAgainDoesNothing) {
  hp.Step();
  ui->ShowPage("A");
  Settle();
  PanelNamed("Badge").SetVisible(true, true);  // shown by name, outside every page
  Settle();
  ui->ShowPage("A");
  // A real switch to A would have added an entry and hidden Badge, which that page doesn't list.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Up("Badge"));
  EXPECT_EQ(Panel::uiAnimation(), 0);
}

// Back goes down the way the player came and stops at its start; it never swaps back up,
// so two closes in a row never bring the first popup back.
TEST_F(UIAssistantTest, PreviousPageGoesBackDownTheWayAndStopsAtItsStart) {
  hp.Step();
  ui->ShowPreviousPage();  // none yet
  EXPECT_EQ(ui->GetCurrentPage(), "");
  ui->ShowPage("A");
  Settle();
  ui->ShowPage("B");
  Settle();
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  EXPECT_TRUE(Up("A"));
  EXPECT_FALSE(Up("B"));
  EXPECT_EQ(ui->previousPage, "");
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");

  // A page shown again cuts the way back to it: A, B, Overlay, A leaves nothing below A.
  for (const char* page : {"B", "Overlay", "A"}) {
    ui->ShowPage(page);
    Settle();
  }
  EXPECT_EQ(ui->previousPage, "");
  // Builds the path A, B, Overlay again; two steps back then pass through B and end on A.
  ui->ShowPage("B");
  Settle();
  ui->ShowPage("Overlay");
  Settle();
  ui->ShowPreviousPage();
  Settle();
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
}

// A prompt, once left, is off the way back: closing the popup shown after it returns to the
// page under the prompt.
TEST_F(UIAssistantTest, APromptLeftIsNeverGoneBackTo) {
  // The prompt ignores A, so A stays up beneath it.
  ui->pages.push_back(Page("Ask", {"Badge"}, {"A"}));
  ui->pages.back().prompt = true;
  hp.Step();
  for (const char* page : {"A", "Ask", "Overlay"}) {
    ui->ShowPage(page);
    Settle();
  }
  EXPECT_FALSE(Up("Badge"));
  // Ask was left when Overlay came up, so the page recorded as previous is A, two pages back.
  EXPECT_EQ(ui->previousPage, "A");
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  EXPECT_FALSE(Up("Badge"));
  // A is the start of the way, so going back once more changes nothing.
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
}

TEST_F(UIAssistantTest, IgnoredPanelsKeepTheirState) {
  hp.Step();
  ui->ShowPage("A");
  Settle();
  // Overlay ignores A and B: A, which was up, stays up, and B, which was down, stays down.
  ui->ShowPage("Overlay");
  Settle();
  EXPECT_TRUE(Up("A"));
  EXPECT_FALSE(Up("B"));
  EXPECT_TRUE(Up("Overlay"));
  // Page A ignores nothing, so returning to it hides Overlay.
  ui->ShowPreviousPage();
  Settle();
  EXPECT_TRUE(Up("A"));
  EXPECT_FALSE(Up("Overlay"));
}

TEST_F(UIAssistantTest, PanelsByNameLeaveThePageAndTheCountAlone) {
  hp.Step();
  ui->ShowPage("A");
  ASSERT_EQ(Panel::uiAnimation(), 1);
  ui->SetPanelVisible("Badge", true, false);  // allowed while animating
  EXPECT_TRUE(Up("Badge"));
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  // Names that match no panel or page leave the current page as it was.
  ui->SetPanelVisible("Nobody", true, false);
  ui->ShowPage("Nowhere");
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "A");
  ui->HideAll();
  Settle();
  for (const char* name : {"A", "B", "Overlay", "Badge"}) EXPECT_FALSE(Up(name)) << name;
  // HideAll takes the panels down but doesn't clear the page name.
  EXPECT_EQ(ui->GetCurrentPage(), "A");
}

TEST_F(UIAssistantTest, AWaitingLoadStartsOnTheFrameThePanelsAreStill) {
  hp.Step();
  ui->ShowPage("A");
  auto& loader = listener->Add<Loader>();
  loader.StartRoutine(loader.Load());
  // Read before any further frame is stepped, so the difference counts the frames the load waited.
  const long started = Time::frameCount();
  Settle();
  // Four frames of clip; the routine sees the count at 0 in the frame the clip ended.
  EXPECT_EQ(loader.loadedFrame, started + 4);
}

TEST_F(UIAssistantTest, LevelSelectionIsIgnoredWhileAPanelAnimates) {
  LevelProfile record;
  record.level = 1;
  ASSERT_TRUE(Level::Register(std::move(record)));
  hp.Step();
  ui->ShowPage("A");
  // Dropped because A is still fading in; the same call goes through once the panels are still.
  Level::LoadLevel(1);
  EXPECT_EQ(LevelProfile::main(), nullptr);
  Settle();
  Level::LoadLevel(1);
  ASSERT_NE(LevelProfile::main(), nullptr);
  EXPECT_EQ(LevelProfile::main()->level, 1);
}

TEST_F(UIAssistantTest, ScreenResizeIsReportedOncePerChange) {
  int resizes = 0;
  UIAssistant::onScreenResize().Add(*listener, [&] { ++resizes; });
  // The size found on the first frame is the starting point and isn't reported as a change.
  hp.Step();
  EXPECT_EQ(resizes, 0);
  Screen::SetSize(1920, 1080);
  hp.Run(3);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(ui->screenSize, (Vec2{1920, 1080}));
}

TEST_F(UIAssistantTest, PageSoundtrackStartsMusicUnlessItIsPlayingAlready) {
  platform::AudioRecorder recorder;
  Object& sound = Scene::Create("Audio");
  sound.Add<AudioSource>().loop = true;
  sound.Add<AudioSource>();
  auto& audio = sound.Add<AudioAssistant>();
  audio.tracks = {{"Map", SoundRef{"DemoBlip"}}};
  ui->pages[0].soundtrack = "Map";    // A
  ui->pages[2].soundtrack = "Quiet";  // Overlay: no such track
  ui->pages[3].soundtrack = "Map";    // Both; B leaves the music alone
  hp.Step();
  ui->ShowPage("A");
  // Gives the music time to reach full volume, so that any later dip is a sign of a restart or a
  // change of track.
  hp.Run(10);
  ASSERT_TRUE(audio.music->isPlaying());
  ASSERT_FLOAT_EQ(audio.music->volume, 1);

  // Both names the track already playing and B names none, so neither may touch the volume.
  for (const char* page : {"Both", "B"}) {
    ui->ShowPage(page);
    hp.Step();
    EXPECT_FLOAT_EQ(audio.music->volume, 1) << page << " restarted the music";
    Settle();
  }
  ui->ShowPage("Overlay");
  hp.Step();
  // A name without a track still counts as a change: the old music starts to fade and the name
  // becomes the current track.
  EXPECT_LT(audio.music->volume, 1);
  EXPECT_EQ(audio.currentTrack, "Quiet");
}

TEST_F(UIAssistantTest, RemovedServiceLeavesNoMain) {
  // The root holds the panels and the service, so neither root nor ui may be used after this.
  Scene::Destroy(root);
  hp.Step();
  EXPECT_EQ(UIAssistant::main(), nullptr);
}

}  // namespace
