// The main of every test binary: each test runs in a fresh engine::World, made before its
// fixture and dropped after it, so no test sees the scene, services or registries that an
// earlier one left, whatever order the tests run in.
#include <gtest/gtest.h>

#include <optional>

#include "engine/world.h"

namespace {

class WorldPerTest final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    world_.emplace();
    use_.emplace(*world_);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    use_.reset();
    world_.reset();
  }

 private:
  std::optional<engine::World> world_;
  std::optional<engine::World::Use> use_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
  return RUN_ALL_TESTS();
}
