// A cascade asks for the same crush effect dozens of times in one frame; every request
// after the first must cost next to nothing (target: under 1 µs with 30 effect groups).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/headless/audio_recorder.h"
#include "services/audio_assistant.h"

namespace {

AudioAssistant& MakeAudio(int groups) {
  engine::Object& o = engine::Scene::Create("AudioAssistant");
  o.Add<engine::AudioSource>();
  o.Add<engine::AudioSource>();
  auto& audio = o.Add<AudioAssistant>();
  for (int i = 0; i < groups; ++i) {
    std::string name = "Effect";
    name += std::to_string(i);
    audio.sounds.push_back({name, {engine::SoundRef{name + "_a"}, engine::SoundRef{name + "_b"}}});
  }
  return audio;
}

// The last of 30 groups, already played in this window along with a few others.
void BM_ShotDeduplicated30Groups(benchmark::State& state) {
  platform::AudioRecorder recorder;
  AudioAssistant& audio = MakeAudio(30);
  for (int i = 20; i < 30; ++i) AudioAssistant::Shot(audio.sounds[static_cast<size_t>(i)].name);
  const std::string effect = "Effect29";
  for (auto _ : state) {
    AudioAssistant::Shot(effect);
    benchmark::ClobberMemory();
  }
  if (recorder.plays().size() != 10) state.SkipWithError("the effect was not held back");
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_ShotDeduplicated30Groups);

}  // namespace

BENCHMARK_MAIN();
