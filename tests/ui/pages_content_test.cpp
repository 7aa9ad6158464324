/*
 * Checks the shipped page files against the names by which the game shows them. Some tests load
 * each page file alone, while the others load the whole UI object and drive it through UIAssistant
 * or scripted input. Showing a page starts panel animations, so tests wait for
 * Panel::uiAnimation() to return to zero before judging which panels are up. The captured log
 * serves as a further check, since a page may load and still report a problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/gameplay_setup.h"
#include "panel_fixture.h"
#include "platform/headless/scripted_input.h"
#include "services/ui_assistant.h"

using namespace engine;
using namespace ui_test;

namespace {

// What the game shows and hides by name.
const std::vector<std::string> kPages = {"Field",       "Loading", "LevelList", "Store",           "BoosterShop1",
                                         "BoosterShop2", "BoosterShop3", "TargetPanel", "NoMoreMoves", "YouWin",
                                         "YouWinBestScore", "YouLose", "RateIt", "DailyGift", "FreeBooster",
                                         "Pause", "LeaveLevel"};
// Names used for single panels. Some are pages as well, and each name must be found in the lists
// of the kind it is used as.
const std::vector<std::string> kPanels = {"Loading", "TargetPanel", "TargetIsReached", "RateIt"};

// The lines of the capture that say something is off, one a line.
std::string Problems(const Log::Capture& log) {
  // Returns text and not a flag, so that comparing it with an empty string prints the offending
  // lines on failure.
  std::string text;
  for (const Log::Entry& entry : log.entries())
    if (entry.level >= LogLevel::Warning) text += entry.text + "\n";
  return text;
}

class PagesContentTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    RegisterGameplay();  // pages carry the store's, the boosters' and the map's components
  }
  // Creates the whole interface and runs one frame so that its components have started. After that
  // the current page is LevelList.
  UIAssistant& LoadUI() {
    Object* root = Resources::Instantiate("UI");
    EXPECT_NE(root, nullptr);
    UIAssistant* ui = root ? root->Get<UIAssistant>() : nullptr;
    EXPECT_NE(ui, nullptr);
    hp.Step();
    return *ui;
  }
  // Waits until no panel is animating, up to the limit given to RunUntil. A failed ASSERT leaves
  // this function but not the test that called it.
  void Settle() { ASSERT_TRUE(hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 60)); }
  // Looks a panel up by its path under the UI object. A panel that is not found counts as not up.
  static bool Up(const UIAssistant& ui, const std::string& panel) {
    Object* o = ui.object().transform.Find(panel);
    return o && o->activeSelf();
  }
};

TEST_F(PagesContentTest, EveryPageFileLoadsAsAPanelNamedAfterIt) {
  const std::vector<std::string> names = Resources::PageNames();
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // A new capture for each page, so a problem is reported under the page that caused it.
    Log::Capture log;
    Object* page = Resources::Instantiate(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_EQ(Problems(log), "") << name;
    EXPECT_EQ(page->name, name);
    Panel* panel = page->Get<Panel>();
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_TRUE(panel->anim) << name;
    const Text* title = page->transform.Find("Title") ? page->transform.Find("Title")->Get<Text>() : nullptr;
    ASSERT_NE(title, nullptr) << name;
    EXPECT_EQ(title->text, name);
  }
  // The other direction: the loop above starts from the files, this one from the names the game
  // asks for.
  for (const auto& list : {kPages, kPanels})
    for (const std::string& name : list) EXPECT_TRUE(Resources::TemplateExists(name)) << name << " has no page file";
}

TEST_F(PagesContentTest, InterfaceKnowsEveryRequestedPageAndPanel) {
  Log::Capture log;
  UIAssistant& ui = LoadUI();
  // Stricter than Problems(): a line of any level fails the check. The message is built only on
  // failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(ui.GetCurrentPage(), "LevelList");
  for (const std::string& name : kPages) {
    auto page = std::ranges::find_if(ui.pages, [&](const UIAssistant::Page& p) { return p.name == name; });
    EXPECT_NE(page, ui.pages.end()) << name;
  }
  for (const std::string& name : kPanels) {
    auto panel = std::ranges::find_if(ui.panels, [&](const Ref<Panel>& p) { return p->object().name == name; });
    EXPECT_NE(panel, ui.panels.end()) << name;
  }
}

TEST_F(PagesContentTest, EveryPageCanBeShownInTurn) {
  UIAssistant& ui = LoadUI();
  Log::Capture log;
  for (const std::string& name : kPages) {
    // Lets the previous page finish before the next is requested. The second wait lets the new
    // panels fade in, so their alpha can be compared with 1.
    Settle();
    ui.ShowPage(name);
    EXPECT_EQ(ui.GetCurrentPage(), name);
    Settle();
    const UIAssistant::Page& page = *std::ranges::find_if(ui.pages, [&](const auto& p) { return p.name == name; });
    for (const Ref<Panel>& p : page.panels) {
      EXPECT_TRUE(p->object().activeSelf()) << name << ": " << p->object().name;
      EXPECT_FLOAT_EQ(p->object().Get<CanvasGroup>()->alpha, 1) << name;
    }
  }
  for (const std::string& name : kPanels) {
    ui.SetPanelVisible(name, true, false);
    Settle();
    EXPECT_TRUE(Up(ui, name)) << name;
  }
  EXPECT_EQ(Problems(log), "");  // the store's video button's debug lines are no problem
}

TEST_F(PagesContentTest, StoreOpensFromTheLevelListAndTheBackKeyClosesIt) {
  UIAssistant& ui = LoadUI();
  Settle();
  Object* storeButton = ui.object().transform.Find("LevelList/StoreButton");
  ASSERT_NE(storeButton, nullptr);
  // Read after Settle, so the tap aims at the button's resting place.
  Rect r = storeButton->Get<RectTransform>()->ScreenRect();

  platform::ScriptedInput script;
  script.Tap(platform::ScriptPoint::Screen(r.center()));
  // The page name changes within two frames, while the panels may still be moving, so their state
  // is checked after Settle.
  hp.Run(2);
  EXPECT_EQ(ui.GetCurrentPage(), "Store");
  Settle();
  EXPECT_TRUE(Up(ui, "LevelList"));  // the store opens over the map

  script.Back();
  hp.Run(2);
  EXPECT_EQ(ui.GetCurrentPage(), "LevelList");
  Settle();
  EXPECT_FALSE(Up(ui, "Store"));
  EXPECT_TRUE(Up(ui, "LevelList"));
}

// On the store's buttons a name keeps to its own room: never over the button's icon or its
// price (a long name is drawn smaller instead).
TEST_F(PagesContentTest, OnTheStoresButtonsNoNameRunsIntoItsIconOrItsPrice) {
  UIAssistant& ui = LoadUI();
  ui.ShowPage("Store", true);
  hp.Step();
  Object* store = ui.object().transform.Find("Store");
  ASSERT_NE(store, nullptr);
  // The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 100 and
  // one starting at 100 are apart.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  int checked = 0;
  for (Object* button : store->transform.children()) {
    Object* label = button->transform.Find("Label");
    // Children without a label have no name to run into anything.
    if (!label || !label->Get<RectTransform>()) continue;
    const Rect name = label->Get<RectTransform>()->ScreenRect();
    for (const char* part : {"Icon", "Price"})
      if (Object* o = button->transform.Find(part); o && o->Get<RectTransform>()) {
        // Counts pairs of a name and a part, so a button with both an icon and a price adds 2.
        ++checked;
        EXPECT_FALSE(overlap(name, o->Get<RectTransform>()->ScreenRect())) << button->name << ": " << part;
      }
  }
  // Keeps the test from passing because the children were renamed and nothing was compared.
  EXPECT_GE(checked, 9) << "the offers, the gift and the free booster";
}

}  // namespace
