// Clouds: a few at a time, each crossing the band once, drawn from their own generator.
#include "map/clouds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"

namespace {

// Fixture with one cloud generator on a band from -100 to 100 under a canvas, stepped headless;
// the tests read its clouds through Alive.
class CloudsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::Object& canvas = engine::Scene::Create("Canvas");
    canvas.Add<engine::Canvas>();
    engine::Object& band = engine::Scene::Create("Clouds", &canvas);
    // The band stays inactive while it is filled in, so the generator has its sprites and both
    // edges before it first becomes active.
    band.SetActive(false);
    band.Add<engine::RectTransform>();
    generator = &band.Add<CloudGenerator>();
    generator->smallCloud = {{"MapCloudSmall0"}, {"MapCloudSmall1"}};
    generator->largeCloud = {{"MapCloudLarge0"}, {"MapCloudLarge1"}};
    generator->left = -100;
    generator->right = 100;
    band.SetActive(true);
  }
  void TearDown() override { engine::Runtime::Shutdown(); }

  // Clouds already marked for destruction may still hang under the generator, so they are left out
  // to match countCloud.
  std::vector<CloudMove*> Alive() const {
    std::vector<CloudMove*> out;
    for (CloudMove* c : generator->object().GetAllInChildren<CloudMove>())
      if (!c->object().destroying()) out.push_back(c);
    return out;
  }

  CloudGenerator* generator = nullptr;
  platform::HeadlessPlatform hp;
};

TEST_F(CloudsTest, KeepsTheRateAndEachCloudCrossesOnceAtItsSpeed) {
  int crossed = 0;
  // Refs rather than plain pointers: a removed cloud's ref turns empty, which the count after the
  // loop takes as one finished crossing.
  std::vector<engine::Ref<CloudMove>> seen;
  for (int frame = 0; frame < 600; ++frame) {
    hp.Step();
    const std::vector<CloudMove*> alive = Alive();
    ASSERT_EQ(static_cast<int>(alive.size()), generator->countCloud);
    ASSERT_LE(generator->countCloud, 2);
    for (CloudMove* c : alive) {
      const bool known = std::ranges::any_of(seen, [c](const engine::Ref<CloudMove>& r) { return r.get() == c; });
      if (known) continue;
      seen.emplace_back(c);
      // Clouds going left are the faster ones, 80 to 100 units a second; those going right make 60
      // to 80.
      EXPECT_TRUE(c->moveLeft ? c->speed >= 80 && c->speed <= 100 : c->speed >= 60 && c->speed <= 80);
      const float y = c->Get<engine::RectTransform>()->anchoredPosition.y;
      EXPECT_TRUE(y >= -150 && y <= 205) << y;
    }
  }
  for (const auto& r : seen) crossed += r ? 0 : 1;
  // A 200-unit band at 60 to 100 units a second: a cloud is gone within 3.4 seconds.
  EXPECT_GE(crossed, 4);
  EXPECT_EQ(generator->countCloud, 2);
}

TEST_F(CloudsTest, DriftingCloudsLeaveTheGamesDrawsAlone) {
  engine::Random::Seed(42);
  // The first draw after seed 42 is the reference. The seed is then set again, and after 300
  // frames of clouds the next draw must still be that first one; a single draw by a cloud from the
  // shared generator would shift it.
  const uint64_t expected = [] {
    engine::Random::Seed(42);
    return engine::Random::NextBits();
  }();
  engine::Random::Seed(42);
  hp.Run(300);
  EXPECT_EQ(engine::Random::NextBits(), expected);
}

}  // namespace
