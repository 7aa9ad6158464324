// Content and packs written before the gameplay types, fields and goals were renamed still
// load: a template that names a type or a field by its former name builds the same objects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "blockers/jelly.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/level_goal.h"
#include "engine/component_registry.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"
#include "panel_fixture.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "ui/live_label.h"

namespace {

// Adds the gameplay components to the panel fixture, since the templates below mix panel types
// with board types such as Chip and Jelly.
class FormerNamesTest : public ui_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    RegisterGameplay();
  }
  // Turns JSON text into live objects in three steps: parse the JSON, parse the template,
  // instantiate it. A failure in either parse is recorded with its error text and gives null. The
  // explicit returns matter because EXPECT_TRUE does not stop the function, and callers have to
  // check for null before using the result.
  engine::Object* Build(const std::string& text) {
    auto json = engine::ParseJson(text, "former.json");
    EXPECT_TRUE(json.ok()) << json.error();
    if (!json.ok()) return nullptr;
    auto parsed = engine::Templates::ParseTemplate(*json, "former.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? engine::Templates::Instantiate(**parsed) : nullptr;
  }
};

TEST_F(FormerNamesTest, ATemplateWithFormerTypeAndFieldNamesBuildsTheSameObjects) {
  engine::Log::Capture log;
  engine::Object* root = Build(R"({"name": "Old", "components": [
      {"type": "CPanel"}, {"type": "DinaLabel"}, {"type": "SlotForChip"},
      {"type": "Chip", "can_move": false}, {"type": "Jelly", "crush_effect": "JellySplash"}]})");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->Get<Panel>(), nullptr);
  EXPECT_NE(root->Get<LiveLabel>(), nullptr);
  EXPECT_NE(root->Get<ChipHolder>(), nullptr);
  ASSERT_NE(root->Get<Chip>(), nullptr);
  EXPECT_FALSE(root->Get<Chip>()->canMove);
  ASSERT_NE(root->Get<Jelly>(), nullptr);
  EXPECT_EQ(root->Get<Jelly>()->crushEffect, "JellySplash");
}

TEST_F(FormerNamesTest, CurrentNamesAreReportedAndAnUnknownNameIsStillAnError) {
  // A former name is only another way to look the type up: it finds the same type object, which
  // reports itself as "Panel".
  EXPECT_EQ(engine::ComponentType::Find("CPanel"), engine::ComponentType::Of<Panel>());
  EXPECT_EQ(engine::ComponentType::Of<Panel>()->name(), "Panel");
  // The text is well-formed JSON with a misspelt type, so the failure has to come from the
  // template parser.
  auto json = engine::ParseJson(R"({"name": "Old", "components": [{"type": "CPanell"}]})", "former.json");
  ASSERT_TRUE(json.ok());
  EXPECT_FALSE(engine::Templates::ParseTemplate(*json, "former.json").ok());
}

TEST(FormerGoalNames, PacksNameTheJellyAndWoodGoalsEitherWay) {
  struct Case {
    std::string_view name;
    std::optional<FieldTarget> target;
  };
  // Matching respects case: "ICE" is a former name and gives Jelly, while "Ice" gives no target,
  // as does an empty name.
  for (const Case& c : {Case{"ICE", FieldTarget::Jelly}, Case{"Jelly", FieldTarget::Jelly},
                        Case{"GreenBox", FieldTarget::Wood}, Case{"Wood", FieldTarget::Wood},
                        Case{"Ice", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(FieldTargetFromName(c.name), c.target) << c.name;
  EXPECT_EQ(FieldTargetNames()[static_cast<int>(FieldTarget::Jelly)], "Jelly") << "packs are written with the new name";
}

}  // namespace
