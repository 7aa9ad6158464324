#pragma once
// A board made in code: a rectangle of cells one world unit apart (cell (x, y) at (x, y)),
// with the services the cells and chips talk to, stepped in frames of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"
#include "session/session_register.h"

namespace board_test {

constexpr float kDt = 0.02f;

// Counts the named messages its object receives.
class MessageCounter : public engine::Component {
 public:
  int hits = 0;
  int arrivals = 0;
  int destructions = 0;
  void OnHit() { ++hits; }
  void GravityReaction() { ++arrivals; }
  void DestroyChipFunction() { ++destructions; }
  const engine::MessageTable* Messages() const override {
    static const engine::MessageTable t = engine::MessageTable::Of<MessageCounter>(
        engine::On("OnHit", &MessageCounter::OnHit), engine::On("GravityReaction", &MessageCounter::GravityReaction),
        engine::On("DestroyChipFunction", &MessageCounter::DestroyChipFunction));
    return &t;
  }
};

class BoardTest : public ::testing::Test {
 protected:
  LevelProfile level;
  SessionAssistant* session = nullptr;
  FieldAssistant* fieldAssistant = nullptr;
  AnimationAssistant* animation = nullptr;

  void SetUp() override {
    RegisterSession();
    LevelProfile::main() = &level;
    engine::Object& services = engine::Scene::Create("Services");
    session = &services.Add<SessionAssistant>();
    fieldAssistant = &services.Add<FieldAssistant>();
    animation = &services.Add<AnimationAssistant>();
  }

  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // Every cell of a w x h rectangle, linked unless asked not to; the session plays.
  void Build(int w, int h, bool link = true) {
    level.width = w;
    level.height = h;
    fieldAssistant->field = std::make_unique<Field>(w, h);
    engine::Object& folder = engine::Scene::Create("Cells");
    Cell::folder() = &folder;
    folder.SetActive(false);  // components see each other when they wake, as from a template
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        engine::Object& object = engine::Scene::Create(Cell::ObjectName(x, y), &folder);
        object.transform.localPosition = {static_cast<float>(x), static_cast<float>(y)};
        object.Add<ChipHolder>();
        object.Add<CellGravity>();
        object.Add<CellTeleport>();
        Cell& cell = object.Add<Cell>();
        cell.x = x;
        cell.y = y;
        fieldAssistant->field->cells(x, y) = true;
        fieldAssistant->field->chips(x, y) = -1;
        Cell::all().Add(cell.key(), &cell);
      }
    folder.SetActive(true);
    if (link) Cell::Initialize();
    session->state.isPlaying = true;
  }

  Cell& CellAt(int x, int y) {
    Cell* s = Cell::GetCell(x, y);
    EXPECT_NE(s, nullptr) << x << "_" << y;
    return *s;
  }
  int Mirror(int x, int y) const { return fieldAssistant->field->chips(x, y); }

  // A chip at a position, owned by no cell.
  Chip& NewChip(int id, engine::Vec2 position, int powerId = 0) {
    engine::Object& o = engine::Scene::Create("Chip_" + std::to_string(id));
    o.transform.SetPosition(position);
    Chip& c = o.Add<Chip>();
    c.id = id;
    c.powerId = powerId;
    return c;
  }
  // A chip standing in its cell.
  Chip& Put(int x, int y, int id = 0, int powerId = 0) {
    Cell& s = CellAt(x, y);
    Chip& c = NewChip(id, s.transform().position(), powerId);
    s.SetChip(&c);
    return c;
  }

  static void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
  }
};

}  // namespace board_test
