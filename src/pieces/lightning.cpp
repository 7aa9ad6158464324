/*
 * Draws a jagged line from a start object to a fixed end, then fades it out. CreateLightning sets
 * the fields, Start sizes the line from them, and Update follows the start object until Remove is
 * called or that object is gone or inactive. The destroying flag lets the fade run only once.
 */
#include "pieces/lightning.h"

#include "board/cell.h"
#include "engine/animation.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "services/content_assistant.h"

using engine::Vec2;

Lightning* Lightning::CreateLightning(int bend, engine::Object* start, Vec2 end, engine::Color color) {
  Lightning* bolt = ContentAssistant::main() ? ContentAssistant::main()->GetItem<Lightning>("Lightning") : nullptr;
  if (!bolt) return nullptr;
  bolt->bend = bend < 0 ? 0 : bend;
  bolt->start = start;
  bolt->end = end;
  bolt->color = color;
  return bolt;
}

void Lightning::Start() {
  line = Get<engine::LineRenderer>();
  bendPoint.assign(static_cast<size_t>(bend), Vec2{});
  if (engine::LineRenderer* l = line.get()) {
    l->color = color;
    l->useWorldSpace = true;
    l->points.assign(static_cast<size_t>(bend + 2), start ? start->transform.position() : end);
    l->sortingLayerName = sortingLayer;
    l->sortingOrder = sortingOrder;
  }
  if (engine::Object* board = Cell::folder().get()) transform().SetParent(board);
}

void Lightning::Update() {
  engine::Object* from = start.get();
  if (!from || !from->activeInHierarchy()) StartFadeOut();
  // A fading bolt is no longer updated and keeps its last shape.
  if (destroying || !from) return;
  const Vec2 a = from->transform.position();
  distance = (a - end).Length();
  // At 20 re-rolls a second the gap is 0.05 seconds; between them the offsets stay while the ends
  // still follow.
  if (engine::Time::time() > lastTime + 1.0 / frequency) {
    lastTime = engine::Time::time();
    // Each axis shifts by up to a tenth of the length, so a bolt 10 long strays at most 1 either
    // way.
    for (Vec2& p : bendPoint)
      p = Vec2{distance * (2 * engine::Random::value() - 1) * 0.1f, distance * (2 * engine::Random::value() - 1) * 0.1f};
  }
  engine::LineRenderer* l = line.get();
  if (!l) return;
  l->points.resize(static_cast<size_t>(bend + 2));
  l->points.front() = a;
  // With bend 3 the inner points sit at 1/4, 2/4 and 3/4 of the way before their offsets.
  for (int i = 1; i <= bend; ++i)
    l->points[static_cast<size_t>(i)] =
        Vec2::Lerp(a, end, static_cast<float>(i) / static_cast<float>(bend + 1)) + bendPoint[static_cast<size_t>(i - 1)];
  l->points.back() = end;
}

void Lightning::Remove() { StartFadeOut(); }

void Lightning::StartFadeOut() {
  if (!destroying) StartRoutine(FadeOut());
}

engine::Routine Lightning::FadeOut() {
  if (destroying) co_return;
  destroying = true;
  engine::Animation* a = Get<engine::Animation>();
  while (a && a->IsPlaying()) co_await engine::NextFrame{};
  const bool fading = a && a->Play("LightningFadeOut");
  while (fading && (a = Get<engine::Animation>()) && a->IsPlaying("LightningFadeOut")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}
