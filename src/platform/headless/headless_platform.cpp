/*
 * Drives the engine at a fixed step: the real-time clock moves before the frame runs, so that
 * frame sees the new time.
 */
#include "platform/headless/headless_platform.h"

#include "engine/runtime.h"
#include "engine/time.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(float dt) : dt_(dt) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::Step() {
  engine::Time::AdvanceRealtime(dt_);
  engine::Runtime::Frame(dt_);
}

void HeadlessPlatform::Run(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace platform
