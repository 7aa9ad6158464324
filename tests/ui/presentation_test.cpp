/*
 * Puts presentation components on small scenes, steps frames and reads back what a player would
 * see or hear: scale, sprites, recorded sounds, sorting, clip time. The fixture points the global
 * KeyValueStore at its own memory store and owns the recorder and the platform, so TearDown shuts
 * the runtime down while they still exist. Tests that loop over two modes also shut it down after
 * each pass, so that the second starts with an empty scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/audio.h"
#include "engine/engine_setup.h"
#include "engine/memory_store.h"
#include "engine/particles.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "services/animation_components.h"
#include "services/audio_assistant.h"
#include "services/audio_components.h"
#include "services/effect_components.h"
#include "services/linear_animator.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRuntime();  // the animation step
    KeyValueStore::SetCurrent(&store);
  }
  void TearDown() override {
    Runtime::Shutdown();
  }

  // Sounds are asked for by name and recorded by clip: a button's UIButton comes out as click,
  // ChipCrush as crush.
  AudioAssistant& MakeAudio() {
    Object& o = Scene::Create("AudioAssistant");
    o.Add<AudioSource>().loop = true;
    o.Add<AudioSource>();
    auto& audio = o.Add<AudioAssistant>();
    audio.sounds = {{"UIButton", {SoundRef{"click"}}}, {"ChipCrush", {SoundRef{"crush"}}}};
    return audio;
  }

  MemoryStore store;
  platform::AudioRecorder recorder;
  platform::HeadlessPlatform hp{0.125f};
};

TEST_F(PresentationTest, LinearAnimatorSwingsTheScaleAboutItsStartingValue) {
  Object& badge = Scene::Create("Badge");
  badge.transform.localScale = {2, 3};
  badge.transform.localPosition = {1, 1};
  auto& wobble = badge.Add<LinearAnimator>();
  wobble.sizeX = true;
  wobble.sizeXampl = 0.1f;
  wobble.sizeXfreq = 4;
  wobble.posXampl = 5;  // its channel is off

  // At 4 radians a second the fixture's 0.125 s step would move the swing half a radian a frame
  // and could miss the peaks by more than the tolerance; a sixtieth of a second moves it by 0.07.
  platform::HeadlessPlatform fine(1.0f / 60);
  float low = 2, high = 2;
  int rises = 0;
  float previous = 2;
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds
    fine.Step();
    float x = badge.transform.localScale.x;
    low = std::min(low, x);
    high = std::max(high, x);
    // Counts upward crossings of the starting value 2: 4 / (2 pi) is 0.64 a second, 6.4 in ten
    // seconds. With previous starting at 2, the very first rise is not counted.
    if (previous < 2 && x >= 2) ++rises;
    previous = x;
  }
  EXPECT_NEAR(low, 1.9f, 1e-3f);
  EXPECT_NEAR(high, 2.1f, 1e-3f);
  EXPECT_NEAR(rises, 6, 1) << "about 0.64 swings a second";
  EXPECT_FLOAT_EQ(badge.transform.localScale.y, 3);
  EXPECT_EQ(badge.transform.localPosition, (Vec2{1, 1}));
}

TEST_F(PresentationTest, MuteButtonSwitchesMusicStoresItAndFlipsTheIcon) {
  AudioAssistant& audio = MakeAudio();
  Object& o = Scene::Create("MusicButton");
  auto& button = o.Add<Button>();
  auto& image = o.Add<Image>();
  o.Add<ButtonSound>();
  o.Add<MuteToggleButton>().setType = 1;
  auto& icon = o.Add<MuteIcon>();
  icon.audioType = MuteIcon::AudioType::Music;
  icon.on = SpriteRef{"music_on"};
  icon.off = SpriteRef{"music_off"};
  icon.UpdateIcon();
  EXPECT_EQ(image.sprite.name, "music_on") << "the image on the object serves when none is set";
  hp.Step();

  button.Press();
  EXPECT_TRUE(audio.muteMusic);
  // The default of -1 tells a missing key from a stored 0, which the second press must write.
  EXPECT_EQ(store.GetInt("MuteMusic", -1), 1);
  EXPECT_EQ(image.sprite.name, "music_off");
  EXPECT_THAT(recorder.played(), ElementsAre("click"));

  hp.Step();
  button.Press();
  EXPECT_EQ(store.GetInt("MuteMusic", -1), 0);
  EXPECT_EQ(image.sprite.name, "music_on");
}

TEST_F(PresentationTest, AnimationEventsPlayEffectsAndRemoveTheirObject) {
  MakeAudio();
  Object& o = Scene::Create("Burst");
  o.Add<AudioEvent>();
  o.Add<AutoDestroyFinishAnimation>();
  Ref<Object> burst(o);

  EXPECT_TRUE(o.Send("SoundShot", std::string("ChipCrush")));
  EXPECT_TRUE(o.Send("FinishAnimation"));
  EXPECT_THAT(recorder.played(), ElementsAre("crush"));
  EXPECT_TRUE(burst) << "removal waits for the end of the frame";
  hp.Step();
  EXPECT_FALSE(burst);
}

TEST_F(PresentationTest, ParticleEffectJoinsTheBoardAndGoesWhenItsParticlesHaveLived) {
  for (bool killParent : {false, true}) {
    SCOPED_TRACE(killParent ? "holder removed" : "effect removed");
    Object& cells = Scene::Create("Cells");
    Object& holder = Scene::Create("Holder");
    Object& fx = Scene::Create("Sparks", killParent ? &holder : nullptr);
    auto& emitter = fx.Add<ParticleEmitter>();
    emitter.loop = false;
    emitter.duration = 0.5f;
    emitter.lifetime = 0.25f;
    auto& effect = fx.Add<ParticleEffect>();
    effect.sortingOrder = 7;
    effect.killParent = killParent;
    Ref<Object> effectRef(fx), holderRef(holder);

    hp.Step();
    EXPECT_EQ(emitter.sortingOrder, 7);
    // An effect that takes its holder down has to stay the holder's child; the other kind moves to
    // the Cells object.
    EXPECT_EQ(fx.transform.parent(), killParent ? &holder : &cells);
    // A duration of 0.5 s and a lifetime of 0.25 s are six frames; the step above and these five
    // just reach that point, and two more pass it.
    hp.Run(5);  // 0.75 s of scaled time have not passed yet
    EXPECT_TRUE(effectRef);
    hp.Run(2);
    EXPECT_FALSE(effectRef);
    EXPECT_EQ(static_cast<bool>(holderRef), !killParent);
    Runtime::Shutdown();
  }
}

// The owner picks speed and offset in its own Start, as gold and jelly do for their
// children; they still reach the player on the first frame.
struct SpeedPicker : Component {
  float speed = 1, offset = 0;
  void Start() override {
    // Needs an AnimationSpeed on the same object.
    auto* s = Get<AnimationSpeed>();
    s->speed = speed;
    s->offset = offset;
  }
};

TEST_F(PresentationTest, AnimationSpeedStartsTheIdleClipAtItsOffsetAndSpeed) {
  for (bool realTime : {false, true}) {
    SCOPED_TRACE(realTime ? "real time" : "game time");
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 2;
    idle->wrap = WrapMode::Loop;
    Object& o = Scene::Create("Jelly");
    auto& speed = o.Add<AnimationSpeed>();  // before the player: its Start must not undo ours
    speed.realTimeScale = realTime;
    auto& player = o.Add<Animation>();
    player.clip = ClipRef{"Idle"};
    player.AddClip(idle);
    auto& picker = o.Add<SpeedPicker>();
    picker.speed = 0.5f;
    picker.offset = 0.25f;

    hp.Step();  // offset 0.5 s, then this frame's step at half speed (or real time)
    AnimationState* state = player.State("Idle");
    EXPECT_EQ(speed.state, "Idle");
    EXPECT_FLOAT_EQ(player.speed, 0.5f);
    // The offset is a share of the clip: 0.25 of 2 s is 0.5 s. Game time then adds 0.125 * 0.5,
    // giving 0.5625. Real time stands at 0.5 after the first frame and gains a full 0.125 s in
    // each of the next two, reaching 0.75, so the speed does not slow it.
    EXPECT_FLOAT_EQ(state->time, realTime ? 0.5f : 0.5625f);
    Time::SetTimeScale(0);
    hp.Run(2);
    EXPECT_FLOAT_EQ(state->time, realTime ? 0.75f : 0.5625f) << "only real time runs through a pause";
    // In real time the player is off and its state's time still moves, so the time does not come
    // from the player's own step.
    EXPECT_EQ(player.enabled(), !realTime);
    Runtime::Shutdown();
  }
}

}  // namespace
