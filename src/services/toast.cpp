/*
 * Makes a toast from the Message template, fills in its text, places its panel and starts a timer
 * that destroys it. The timer is a routine on a MessageLifetime component added to the toast
 * itself, so Toast keeps no list or state. A missing label or RectTransform is logged and the
 * toast still gets its timer; only a failed instantiation returns null.
 */
#include "services/toast.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace {

// Owns the removal routine, so the toast takes its timer with it when something else
// removes it first.
class MessageLifetime : public engine::Component {
 public:
  // Stopping the earlier routine makes a second call restart the countdown rather than leave two
  // timers running.
  void Begin(float seconds) {
    StopAllRoutines();
    StartRoutine(RemoveAfter(seconds));
  }

 private:
  // Real time: a toast shown while the game is paused still goes away.
  engine::Routine RemoveAfter(float seconds) {
    co_await engine::RealSeconds{seconds};
    engine::Scene::Destroy(object());
  }
};

// Null in gives null out, so calls can be nested down the template without a check at each level.
engine::Object* FirstChild(engine::Object* o) {
  if (!o || o->transform.children().empty()) return nullptr;
  return o->transform.children().front();
}

}  // namespace

engine::Object* Toast::ShowMessage(const std::string& msg, Position position, Time time) {
  engine::Object* clone = engine::Resources::Instantiate("Message");
  if (!clone) return nullptr;
  engine::Object* panel = FirstChild(clone);
  engine::Text* label = nullptr;
  if (engine::Object* holder = FirstChild(FirstChild(panel))) label = holder->Get<engine::Text>();
  if (label)
    label->text = msg;
  else
    engine::Log::Warning("Message: no text label at the first child of the panel's first child");
  if (engine::RectTransform* rect = panel ? panel->Get<engine::RectTransform>() : nullptr)
    SetPosition(*rect, position);
  else
    engine::Log::Warning("Message: its first child has no RectTransform");
  RemoveClone(*clone, time);
  return clone;
}

void Toast::SetPosition(engine::RectTransform& rect, Position position) {
  if (position == Position::top) {
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.anchoredPosition = {0.5f, -100};
  } else {
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.anchoredPosition = {0.5f, 100};
  }
}

float Toast::Seconds(Time time) {
  switch (time) {
    case Time::threeSecond: return 3;
    case Time::twoSecond: return 2;
    case Time::oneSecond: return 1;
  }
  // Reached only by a value outside the enum, which gets the longest time.
  return 3;
}

void Toast::RemoveClone(engine::Object& clone, Time time) {
  auto* lifetime = clone.Get<MessageLifetime>();
  if (!lifetime) lifetime = &clone.Add<MessageLifetime>();
  lifetime->Begin(Seconds(time));
}
