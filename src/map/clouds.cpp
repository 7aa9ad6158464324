#include "map/clouds.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui_rect.h"

using engine::Random;

namespace {

// Decoration draws from a generator of its own, so drifting clouds never change what the
// game's seeded draws give (the same seed still builds the same boards).
template <class F>
auto DecorationDraw(F draw) {
  // Each world keeps its own, started from the same seed.
  static engine::PerWorld<Random::State> own{engine::RandomGenerator(0x636c6f7564ULL).state};
  const Random::State game = Random::GetState();
  Random::SetState(own());
  auto value = draw();
  own() = Random::GetState();
  Random::SetState(game);
  return value;
}

}  // namespace

void CloudGenerator::FixedUpdate() {
  // A failure returns instead of looping, because countCloud has not grown and the loop would not
  // end.
  while (countCloud < rateCloud) {
    const bool large = DecorationDraw([] { return Random::Range(0, 2) == 1; });
    const std::vector<engine::TemplateRef>& kinds = large ? largeCloud : smallCloud;
    if (kinds.empty()) return;
    const int pick =
        DecorationDraw([n = static_cast<int>(std::min<size_t>(kinds.size(), 2))] { return Random::Range(0, n); });
    engine::Object* made = engine::Resources::Instantiate(kinds[static_cast<size_t>(pick)].name, &object());
    if (!made) return;  // logged by the loader; tried again next step
    CloudMove* cloud = made->Get<CloudMove>();
    if (!cloud) {
      engine::Scene::Destroy(made);
      return;
    }
    // Set before activation; Start searches the parents only when this is still null.
    cloud->cloudGenerator = this;
    cloud->isSmall = !large;
    made->SetActive(true);
    ++countCloud;
  }
}

void CloudMove::Start() {
  if (!cloudGenerator) cloudGenerator = GetInParent<CloudGenerator>();
  if (!cloudGenerator) return;
  moveLeft = DecorationDraw([] { return Random::Range(0, 2) == 1; });
  speed = DecorationDraw([this] { return moveLeft ? Random::Range(80.0f, 100.0f) : Random::Range(60.0f, 80.0f); });
  const float height = DecorationDraw([] { return Random::Range(-150.0f, 205.0f); });
  if (auto* rect = Get<engine::RectTransform>())
    rect->anchoredPosition = {moveLeft ? cloudGenerator->right : cloudGenerator->left, height};
}

void CloudMove::FixedUpdate() {
  auto* rect = Get<engine::RectTransform>();
  if (!rect || !cloudGenerator || destroying()) return;
  // At speed 80 and a step of 0.02 s, a cloud moves 1.6 units.
  rect->anchoredPosition.x += (moveLeft ? -speed : speed) * engine::Time::fixedDeltaTime;
  const float x = rect->anchoredPosition.x;
  // Each direction tests only its far limit, since the cloud starts on the near one. The
  // destroying() check above keeps a departing cloud from being counted off twice.
  if (moveLeft ? x <= cloudGenerator->left : x >= cloudGenerator->right) {
    --cloudGenerator->countCloud;
    engine::Scene::Destroy(object());
  }
}
