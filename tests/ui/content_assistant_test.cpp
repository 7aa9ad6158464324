/*
 * Checks the catalogue that makes objects from templates by key, using a small set of test
 * templates. SetUp registers the component types, points Resources at the test data and
 * instantiates the catalogue; the tests then ask it for items. A probe component on those
 * templates records the key each new instance is told, which shows who received the message and
 * how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "services/audio_content.h"
#include "services/content_assistant.h"

using namespace engine;

namespace {

// Remembers the keys it was told.
struct CatalogProbe : Component {
  // Grows by one for each message, so comparing it with a one-element list also proves the key was
  // sent only once.
  std::vector<std::string> keys;
  void SetPropsKey(const std::string& key) { keys.push_back(key); }
  const MessageTable* Messages() const override {
    // Built on first use and shared by all probes; it ties the message name to the method, so a
    // message sent by name finds it.
    static const MessageTable t = MessageTable::Of<CatalogProbe>(On("SetPropsKey", &CatalogProbe::SetPropsKey));
    return &t;
  }
};

class ContentAssistantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRuntime();
    RegisterAudioContent();
    // The test templates carry this component, so its name has to be known before they are
    // instantiated.
    ComponentType::Register<CatalogProbe>("CatalogProbe");
    Resources::SetRoot(CHIPFALL_TEST_DATA "/catalog");
    Result<Object*> made = Templates::Instantiate("Catalogue");
    // A fatal failure in SetUp keeps the test body from running, while TearDown still does.
    ASSERT_TRUE(made.ok()) << made.error();
    catalogue = (*made)->Get<ContentAssistant>();
  }
  void TearDown() override {
    Runtime::Shutdown();
  }

  Log::Capture log;  // lives across SetUp, so the catalogue's start-up lines are kept
  ContentAssistant* catalogue = nullptr;
};

TEST_F(ContentAssistantTest, KeysAreTheTemplatesRootNames) {
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(ContentAssistant::main(), catalogue);
  EXPECT_TRUE(catalogue->Contains("ScoreBubble"));
  EXPECT_FALSE(catalogue->Contains("score_bubble")) << "the file's name is not the key";
  // Two templates share one root name, which would give them the same key; the clash is reported
  // while the catalogue starts, during SetUp.
  EXPECT_TRUE(log.Contains("\"SimpleChip\" and \"SimpleChipCopy\" are both named \"SimpleChip\""));

  Object* stack = catalogue->stack.get();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->name, "Stack");
  EXPECT_EQ(stack->transform.parent(), &catalogue->object());
  EXPECT_EQ(stack->transform.childCount(), 0);
}

TEST_F(ContentAssistantTest, GetItemMakesAnInstanceAndTellsItsRootTheKey) {
  Object* chip = catalogue->GetItem("SimpleChip");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->name, "SimpleChip");
  EXPECT_EQ(catalogue->zObj.get(), chip);
  EXPECT_EQ(chip->Get<CatalogProbe>()->keys, std::vector<std::string>{"SimpleChip"});
  EXPECT_TRUE(chip->transform.Find("Sprite")->Get<CatalogProbe>()->keys.empty()) << "sent, not broadcast";

  Object* again = catalogue->GetItem("SimpleChip");
  EXPECT_NE(again, chip) << "every call makes a new instance";
  EXPECT_EQ(catalogue->zObj.get(), again);
}

TEST_F(ContentAssistantTest, PositionedRotatedAndTypedForms) {
  Object* placed = catalogue->GetItem("ScoreBubble", Vec2{2, -3});
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform.position(), (Vec2{2, -3}));

  Object* turned = catalogue->GetItem("ScoreBubble", Vec2{1, 1}, 90.0f);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->transform.position(), (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(turned->transform.rotation(), 90.0f);

  CatalogProbe* bubble = catalogue->GetItem<CatalogProbe>("ScoreBubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->keys, std::vector<std::string>{"ScoreBubble"});
  CatalogProbe* placedBubble = catalogue->GetItem<CatalogProbe>("ScoreBubble", Vec2{5, 0});
  ASSERT_NE(placedBubble, nullptr);
  EXPECT_EQ(placedBubble->object().transform.position(), (Vec2{5, 0}));
}

TEST_F(ContentAssistantTest, MissingKeyIsLoggedWithItsNameAndGivesNothing) {
  Object* before = catalogue->GetItem("ScoreBubble");
  // Counted after one successful GetItem, so that instance is part of the baseline and only
  // objects left by the failed calls could change it.
  size_t objects = Scene::objectCount();
  log.Clear();

  EXPECT_EQ(catalogue->GetItem("Ladybird"), nullptr);
  EXPECT_EQ(catalogue->GetItem("Ladybird", Vec2{1, 2}, 45.0f), nullptr);
  EXPECT_EQ(catalogue->GetItem<CatalogProbe>("score_bubble"), nullptr);
  // Exactly one line for each failed call, whether plain, positioned or typed.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("\"Ladybird\""));
  EXPECT_TRUE(log.Contains("\"score_bubble\""));
  EXPECT_EQ(Scene::objectCount(), objects);
  EXPECT_EQ(catalogue->zObj.get(), before) << "a failed lookup hands nothing out";
}

TEST_F(ContentAssistantTest, RemovingTheCatalogueClearsMain) {
  Scene::Destroy(catalogue->object());
  // No frame is stepped in this test, so the pending removal is carried out here before main() is
  // checked.
  Scene::FlushRemovals();
  EXPECT_EQ(ContentAssistant::main(), nullptr);
}

}  // namespace
