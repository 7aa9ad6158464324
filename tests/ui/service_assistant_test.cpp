/*
 * Walks a game through visits to the level list and checks when the rating prompt comes up, what
 * each answer stores and which link opens. The fixture builds three panels, the pages over them, a
 * profile and the service; from level ten on a visit may bring up the RateIt page by a draw from
 * the shared Random, so tests seed it beforehand. Answers go into the fixture's memory store,
 * which outlives a service, and Restart makes a new service that reads it. Page requests are
 * dropped while a panel animates, hence the waits on Panel::uiAnimation().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/url.h"
#include "panel_fixture.h"
#include "platform/headless/url_recorder.h"
#include "profile/profile_assistant.h"
#include "services/ui_assistant.h"
#include "ui/rate_prompt_button.h"
#include "ui/service_assistant.h"
#include "ui/start_register.h"

using namespace engine;
using namespace ui_test;
using ::testing::ElementsAre;
using Platform = ServiceAssistant::Platform;
using Action = RatePromptButton::Action;

namespace {

// Seeds the generator so that its next draw in [0, 1] does (or does not) pass the 0.3 odds.
void SeedNextDraw(bool passes) {
  for (uint64_t seed = 1;; ++seed) {
    Random::Seed(seed);
    if ((Random::Range(0.0f, 1.0f) <= ServiceAssistant::kOdds) == passes) {
      // The trial has used up the draw, so the same seed is set again; another draw before the
      // visit would spoil it.
      Random::Seed(seed);
      return;
    }
  }
}

class ServiceAssistantTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    RegisterStartScreen();
    KeyValueStore::SetCurrent(&store);
    root = &Scene::Create("UI");
    MakePanel("LevelList", root);  // slides in and out
    MakePanel("Field", root, {false, false});
    Panel& prompt = MakePanel("RateIt", root, {false, false});
    for (Action action : {Action::RateIt, Action::Later, Action::NoThanks}) {
      Object& b = Scene::Create("Button", &prompt.object());
      b.Add<Image>();
      b.Add<Button>();
      b.Add<RatePromptButton>().action = action;
      // Filled in the order of the Action values, because a test indexes the list with them.
      buttons.push_back(b.Get<Button>());
    }
    ui = &root->Add<UIAssistant>();
    // The pages hold panels looked up by name, so the panels come first. RateIt lists LevelList as
    // ignored, which keeps the map up under the prompt.
    ui->pages = {Page("LevelList", {"LevelList"}), Page("Field", {"Field"}), Page("RateIt", {"RateIt"}, {"LevelList"})};
    Scene::Create("Profile").Add<ProfileAssistant>();
    service = &Restart();
    ui->ShowPage("Field", true);
    hp.Step();
    SetLevel(10);
  }
  void TearDown() override {
    PanelTest::TearDown();
  }

  UIAssistant::Page Page(std::string name, std::vector<std::string> panels, std::vector<std::string> ignoring = {}) {
    UIAssistant::Page page;
    page.name = std::move(name);
    for (const auto& p : panels) page.panels.emplace_back(PanelNamed(p));
    for (const auto& p : ignoring) page.ignoringPanels.emplace_back(PanelNamed(p));
    return page;
  }
  Panel* PanelNamed(const std::string& name) const { return root->transform.Find(name)->Get<Panel>(); }
  bool PromptUp() const { return PanelNamed("RateIt")->object().activeSelf(); }
  static void SetLevel(int level) { ProfileAssistant::main()->localProfile->currentLevel = level; }

  // A new run of the game: a fresh service reading the store, with its settings.
  ServiceAssistant& Restart() {
    // The removal waits for the end of the frame, so the step below is what retires the old
    // service; the new one has its settings before that frame runs.
    if (service) Scene::Destroy(service->object());
    auto& s = Scene::Create("ServiceAssistant").Add<ServiceAssistant>();
    s.applicationId = "org.example.game";
    s.appStoreId = "7";
    s.androidStoreUri = "market://";
    s.iphoneStoreUri = "itms-apps://apps.example.com/";
    s.webStoreUri = "https://store.example.com/";
    service = &s;
    hp.Step();
    return s;
  }

  void Settle() { EXPECT_TRUE(hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 20)); }
  // One visit of the level list, coming from the board; true when the prompt came up.
  bool Visit() {
    // Leaving for the board first makes the next ShowPage a real change of page. The two frames at
    // the end give the prompt time to appear once the slide is over.
    ui->ShowPage("Field", true);
    Settle();
    ui->ShowPage("LevelList");
    Settle();
    hp.Run(2);
    return ui->GetCurrentPage() == "RateIt" && PromptUp();
  }
  int Visits(int count) {
    int shown = 0;
    for (int i = 0; i < count; ++i) shown += Visit();
    return shown;
  }

  MemoryStore store;
  Object* root = nullptr;
  UIAssistant* ui = nullptr;
  ServiceAssistant* service = nullptr;
  std::vector<Button*> buttons;  // RateIt, Later, NoThanks
};

TEST_F(ServiceAssistantTest, OfferedFromLevelTenAtAboutThreeVisitsInTen) {
  struct Case {
    int level, visits, minShown, maxShown;
  };
  // At odds of 0.3, 1000 visits should give about 300 prompts; 50 either side is over three
  // standard deviations (14.5 each), and the fixed seed makes the result repeatable. No button is
  // pressed, so the prompt can come again and again.
  for (const Case& c : {Case{1, 200, 0, 0}, Case{9, 300, 0, 0}, Case{10, 1000, 250, 350}, Case{57, 1000, 250, 350}}) {
    Random::Seed(42);
    SetLevel(c.level);
    int shown = Visits(c.visits);
    EXPECT_GE(shown, c.minShown) << "level " << c.level;
    EXPECT_LE(shown, c.maxShown) << "level " << c.level;
  }
  EXPECT_FALSE(store.HasKey(ServiceAssistant::kRatedKey));  // showing is not answering
}

TEST_F(ServiceAssistantTest, OnlyTheLevelListStillOnScreenBringsThePrompt) {
  SeedNextDraw(true);
  service->LevelMapPopup("Field");
  service->LevelMapPopup("LevelList");  // the level list is not the current page
  hp.Run(3);
  EXPECT_FALSE(PromptUp());
  EXPECT_EQ(ui->GetCurrentPage(), "Field");

  SeedNextDraw(false);
  EXPECT_FALSE(Visit());
  SeedNextDraw(true);
  EXPECT_TRUE(Visit());
  EXPECT_TRUE(PanelNamed("LevelList")->object().activeSelf());  // the prompt comes over the map
}

TEST_F(ServiceAssistantTest, ThePromptWaitsForTheLevelListToFinishSliding) {
  // A page asked for while panels animate is dropped, so the prompt must wait.
  SeedNextDraw(true);
  // Visit would wait out the slide, so the page is asked for directly to catch its first frame.
  ui->ShowPage("LevelList");
  hp.Step();
  EXPECT_GT(Panel::uiAnimation(), 0);
  EXPECT_FALSE(PromptUp());
  ASSERT_TRUE(hp.RunUntil([this] { return PromptUp(); }, 20));
  EXPECT_TRUE(PanelNamed("LevelList")->object().activeSelf());
  EXPECT_EQ(ui->GetCurrentPage(), "RateIt");
}

TEST_F(ServiceAssistantTest, EachAnswerHidesThePromptAndOnlyRatingOrDecliningIsForGood) {
  struct Case {
    Action action;
    bool stored;
  };
  for (const Case& c : {Case{Action::Later, false}, Case{Action::NoThanks, true}, Case{Action::RateIt, true}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    store.DeleteAll();
    Restart();
    SeedNextDraw(true);
    ASSERT_TRUE(Visit());
    buttons[static_cast<size_t>(c.action)]->Press();
    hp.Step();
    EXPECT_FALSE(PromptUp());
    EXPECT_EQ(store.GetInt(ServiceAssistant::kRatedKey, 0), c.stored ? 1 : 0);

    // The draw is set to pass, so it is the answer that keeps the prompt away. Later holds for the
    // running service alone and is forgotten at the restart; the other two answers come back from
    // the store.
    SeedNextDraw(true);
    EXPECT_FALSE(Visit()) << "offered again in the same run";
    Restart();
    SeedNextDraw(true);
    EXPECT_EQ(Visit(), !c.stored) << "after a restart";
  }
}

TEST_F(ServiceAssistantTest, RatingOpensThePlatformsStorePageWhereThereIsOne) {
  struct Case {
    Platform platform;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {Platform::Android, {"market://details?id=org.example.game"}},
      {Platform::IPhone, {"itms-apps://apps.example.com/app/id7"}},
      {Platform::DesktopEditor, {"https://store.example.com/store/apps/details?id=org.example.game"}},
      {Platform::Other, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    store.DeleteAll();
    ServiceAssistant::runningPlatform() = c.platform;
    // Made anew for each row, so it holds this row's links alone. On the platform without a store
    // page nothing opens, yet the answer is stored as well.
    platform::UrlRecorder browser;
    service->RateIt();
    EXPECT_EQ(browser.OpenedUrls(), c.opened);
    EXPECT_EQ(store.GetInt(ServiceAssistant::kRatedKey, 0), 1);
    EXPECT_TRUE(service->rateItShown);
  }
}

TEST_F(ServiceAssistantTest, AMissingIdOrAddressOpensNothing) {
  ServiceAssistant::runningPlatform() = Platform::Android;
  // The Android and editor links both need applicationId; the iPhone link is built from
  // appStoreId, so there the address is cleared instead.
  service->applicationId.clear();
  EXPECT_EQ(service->GetAppLink(), "");
  EXPECT_EQ(service->GetAppLink(Platform::DesktopEditor), "");
  service->iphoneStoreUri.clear();
  EXPECT_EQ(service->GetAppLink(Platform::IPhone), "");
  platform::UrlRecorder browser;
  service->RateIt();
  EXPECT_TRUE(browser.OpenedUrls().empty());
  EXPECT_EQ(store.GetInt(ServiceAssistant::kRatedKey, 0), 1);
}

TEST_F(ServiceAssistantTest, TheAuthoredSettingsGiveLinksTheGameMayOpen) {
  // These are the settings from the game's content, not the examples Restart fills in, so an
  // authored address that the game may not open fails here.
  Object* authored = Resources::Instantiate("ServiceAssistant");
  ASSERT_NE(authored, nullptr);
  auto* settings = authored->Get<ServiceAssistant>();
  ASSERT_NE(settings, nullptr);
  for (Platform p : {Platform::Android, Platform::IPhone, Platform::DesktopEditor}) {
    std::string link = settings->GetAppLink(p);
    EXPECT_TRUE(Application::IsAllowedUrl(link)) << link;
  }
  EXPECT_THAT(settings->GetAppLink(Platform::Android), ::testing::StartsWith("market://details?id="));
  EXPECT_EQ(settings->GetAppLink(Platform::Other), "");
}

}  // namespace
