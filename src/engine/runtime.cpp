/*
 * Runs a frame by calling the hooks, the scene walks and the scheduler in turn, carrying leftover
 * time between fixed steps.
 */
#include "engine/runtime.h"

#include <array>
#include <vector>

#include "engine/input.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {
// Indexed by the Phase value, so a new phase needs a larger array. Shared by every world and kept
// by Shutdown.
std::array<std::vector<std::function<void()>>, 3> g_hooks;
PerWorld<double> g_fixedAccumulator{0};

void Run(Runtime::Phase phase) {
  for (auto& hook : g_hooks[static_cast<size_t>(phase)]) hook();
}
}  // namespace

void Runtime::AddHook(Phase phase, std::function<void()> hook) {
  g_hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Runtime::Frame(float dt) {
  Time::BeginFrame(dt);
  Run(Phase::Input);
  g_fixedAccumulator() += Time::deltaTime();
  // A small epsilon keeps 1/60 s frames from drifting a step late through float error.
  while (g_fixedAccumulator() + 1e-7 >= Time::fixedDeltaTime) {
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over.
    g_fixedAccumulator() -= Time::fixedDeltaTime;
    Scene::FixedUpdate();
  }
  Scene::Update();
  Scheduler::ResumeFrame();
  Scene::LateUpdate();
  Run(Phase::Animation);
  Run(Phase::Render);
  Scheduler::ResumeEndOfFrame();
  Scene::FlushRemovals();
  Scene::ApplyPendingLoad();
}

void Runtime::Shutdown() {
  Scene::Clear();
  Scheduler::Clear();
  Time::Reset();
  Input::Reset();
  Screen::Reset();
  g_fixedAccumulator() = 0;
}

}  // namespace engine
