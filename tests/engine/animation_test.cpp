/*
 * Checks clips and their player from JSON text to the pose on objects. Clips are parsed from
 * strings or loaded from the test data, given to an Animation, and driven by Runtime::Frame with
 * chosen steps, so that every expected pose, time and event can be worked out by hand. Small
 * components defined here receive the animated colour, alpha, sprite name and events in place of
 * real ones. The runtime and the clip cache are global, so they are reset after each test, and
 * loops that need a fresh scene for each case shut down and register again themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/animation_targets.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/time.h"

using namespace engine;

namespace {

// Receives colour and sprite tracks through the two interfaces and simply stores the values, so a
// test can read back exactly what the player wrote.
struct Tint : Component, Tintable, SpriteSwappable {
  Color color;
  std::string sprite;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetSpriteName(const std::string& s) override { sprite = s; }
};

// Takes alpha as a whole, apart from any colour; the pose test puts one beside a Tint to see which
// of them an alpha track writes to.
struct Group : Component, Fadable {
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

// What the handler does to its own player in the middle of an event, when the player may still
// have more events to fire in the same frame.
enum class Reaction { None, Destroy, Deactivate, Stop, Restart };

// Answers clip events the way gameplay does, and can misbehave in the handler.
struct Listener : Component {
  std::vector<std::string> got;
  Reaction reaction = Reaction::None;
  // The call is recorded before the reaction, since the reaction may destroy the very object this
  // listener belongs to.
  void OnPop() {
    got.push_back("OnPop");
    switch (reaction) {
      case Reaction::None: break;
      case Reaction::Destroy: Scene::Destroy(object()); break;
      case Reaction::Deactivate: object().SetActive(false); break;
      case Reaction::Stop: Get<Animation>()->Stop(); break;
      case Reaction::Restart: Get<Animation>()->Play("pop"); break;
    }
  }
  void OnSay(const std::string& text) { got.push_back("OnSay:" + text); }
  // Event names in a clip are matched against the names in this table. It is static, so it is
  // built on the first call and then shared by every listener, which is fine because it holds
  // member pointers and no instance.
  const MessageTable* Messages() const override {
    static const MessageTable t =
        MessageTable::Of<Listener>(On("OnPop", &Listener::OnPop), On("OnSay", &Listener::OnSay));
    return &t;
  }
};

// A clip that fails to parse is reported as a test failure and comes back as null. The check does
// not end the test, so a caller that goes on to use the clip must expect that.
std::shared_ptr<const AnimationClip> ClipFrom(const std::string& json) {
  ClipResult parsed = AnimationClip::Parse(json, "clips/test.json");
  EXPECT_EQ(parsed.error(), "");
  return parsed ? *parsed : nullptr;
}

// A clip that moves x from 0 to 1 over a second, with the given wrap and events.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, const std::string& wrap,
                                           const std::string& events = "[]") {
  // Both keys are a second apart and a unit apart, so x equals the clip's time between 0 and 1,
  // and tests can read the time from the position. The arguments are spliced in unescaped; a quote
  // in the name would break the JSON.
  return ClipFrom(R"({"name": ")" + name + R"(", "wrap": ")" + wrap +
                  R"(", "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]]}], "events": )" +
                  events + "}");
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimation();
    // Clip names given to Load are looked up under this root, so the files come from the test
    // data.
    Resources::SetRoot(CHIPFALL_TEST_DATA);
  }
  void TearDown() override {
    Runtime::Shutdown();
    // Loaded clips and remembered failures would otherwise carry over to the next test, and a load
    // that should log might stay silent.
    AnimationClip::ClearCache();
  }

  // An object with a player and a listener that records every event it fires.
  Animation& Player(std::shared_ptr<const AnimationClip> clip, std::vector<std::string>* fired = nullptr) {
    Object& o = Scene::Create("chip");
    o.Add<Listener>();
    auto& anim = o.Add<Animation>();
    anim.AddClip(std::move(clip));
    // The lambda keeps only the pointer, so the vector must outlive every frame in which this
    // player can fire.
    if (fired) anim.onEvent.Add([fired](const std::string& e) { fired->push_back(e); });
    return anim;
  }

  // Each step advances by the given time, not the wall clock. Most tests use 0.25, which a float
  // holds exactly, so the sums land on the clip's ends without drift.
  static void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Runtime::Frame(dt);
  }
};

// Between keys the value is linear: at 1 it is halfway from 10 to 30, so 20, and at 1.75 halfway
// from 30 to 50, so 40. The step flag acts from its own key onwards, which is why 50 holds up to
// 2.9 and jumps to 90 at 3, while the way into that key still blends.
TEST_F(AnimationTest, TrackBlendsBetweenKeysHoldsOutsideAndStepsOnStepKeys) {
  auto clip = ClipFrom(R"({"tracks": [{"property": "rotation", "keys":
      [[0.5, 10], [1.5, 30], {"time": 2, "value": 50, "step": true}, [3, 90]]}]})");
  const ClipTrack& track = clip->tracks[0];
  struct Case { float t, expected; } cases[] = {
      {0, 10}, {0.5f, 10}, {1, 20}, {1.5f, 30}, {1.75f, 40}, {2, 50}, {2.9f, 50}, {3, 90}, {7, 90},
  };
  for (auto [t, expected] : cases) EXPECT_FLOAT_EQ(track.Sample(t).value[0], expected) << "t=" << t;
}

TEST_F(AnimationTest, LengthDefaultsToTheLastKeyOrEvent) {
  EXPECT_FLOAT_EQ(ClipFrom(R"({"tracks": [{"property": "alpha", "keys": [[0, 1], [0.4, 0]]}]})")->length, 0.4f);
  // The event at 0.7 comes after the last key at 0.4, so the clip is long enough to reach it.
  EXPECT_FLOAT_EQ(ClipFrom(R"({"tracks": [{"property": "alpha", "keys": [[0, 1], [0.4, 0]]}],
      "events": [{"time": 0.7, "name": "Done"}]})")->length, 0.7f);
  // A length written in the clip wins, even though its only key is at 0.
  EXPECT_FLOAT_EQ(ClipFrom(R"({"length": 2, "tracks": [{"property": "alpha", "keys": [[0, 1]]}]})")->length, 2);
}

TEST_F(AnimationTest, PoseReachesEveryPropertyOnTheObjectAndItsChildren) {
  auto clip = AnimationClip::Load("pose");
  ASSERT_NE(clip, nullptr);
  Object& root = Scene::Create("root");
  Object& glow = Scene::Create("Glow", &root);
  auto& glowTint = glow.Add<Tint>();
  auto& haloTint = Scene::Create("Halo", &glow).Add<Tint>();
  // Panel has both a Fadable and a Tintable, so the test can tell which one the alpha goes to.
  Object& panel = Scene::Create("Panel", &root);
  auto& panelGroup = panel.Add<Group>();
  auto& panelTint = panel.Add<Tint>();
  auto& anim = root.Add<Animation>();
  anim.AddClip(clip);

  ASSERT_TRUE(anim.SampleAt("pose", 0.5f));
  EXPECT_EQ(root.transform.localPosition, Vec2(2, -1));
  EXPECT_EQ(root.transform.localScale, Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(root.transform.localRotation, 45);
  EXPECT_EQ(glowTint.color, (Color{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(glowTint.sprite, "spark_b");
  EXPECT_FLOAT_EQ(haloTint.color.a, 0.5f);
  EXPECT_EQ(haloTint.color.r, 1);  // alpha leaves the colour alone
  EXPECT_FLOAT_EQ(panelGroup.alpha, 0.5f);
  EXPECT_FLOAT_EQ(panelTint.color.a, 1);  // the group takes the alpha
  EXPECT_TRUE(panel.activeSelf());

  // Past this time the clip has switched Panel off. Going back to 0.1 then has to switch it on
  // again, which works only if inactive objects are still found.
  anim.SampleAt("pose", 0.8f);
  EXPECT_FALSE(panel.activeSelf());
  anim.SampleAt("pose", 0.1f);  // tracks reach inactive children too
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(glowTint.sprite, "spark_a");
  EXPECT_FALSE(anim.IsPlaying());  // sampling does not play
}

// A playing clip keeps its targets between frames; one that goes is found again by name.
TEST_F(AnimationTest, PlayingClipFollowsChildrenAndComponentsThatAreReplaced) {
  // One second takes the label's y from 0 to 10 and alpha from 0 to 1, so after 0.25 s they are
  // 2.5 and 0.25. The clip loops but never reaches its end here.
  auto clip = ClipFrom(R"({"name": "rise", "wrap": "loop", "tracks": [
      {"path": "Label", "property": "position", "keys": [[0, [0, 0]], [1, [0, 10]]]},
      {"property": "alpha", "keys": [[0, 0], [1, 1]]}]})");
  Object& root = Scene::Create("bubble");
  Object& first = Scene::Create("Label", &root);
  auto& tint = root.Add<Tint>();
  auto& anim = root.Add<Animation>();
  anim.AddClip(clip);
  anim.Play("rise");
  Runtime::Frame(0.25f);
  EXPECT_FLOAT_EQ(first.transform.localPosition.y, 2.5f);
  EXPECT_FLOAT_EQ(tint.color.a, 0.25f);

  // The label is replaced and a group now takes the alpha: no longer the old tint.
  Scene::Destroy(first);
  // This frame runs with no Label in the scene: the player has to get by without its target, and
  // the clip's time still moves on to 0.5.
  Runtime::Frame(0.25f);
  Object& second = Scene::Create("Label", &root);
  Scene::Destroy(&tint);
  auto& group = root.Add<Group>();
  // At 0.75 s the new label must be at 7.5 and the group's alpha at 0.75, which shows that both
  // were found again without another Play.
  Runtime::Frame(0.25f);
  EXPECT_FLOAT_EQ(second.transform.localPosition.y, 7.5f);
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);

  // A label moved away is left alone; Play finds the one now named so.
  second.transform.SetParent(nullptr);
  Object& third = Scene::Create("Label", &root);
  // The time is now 0.875, so the third label goes to 8.75 while the second, no longer a child,
  // stays at 7.5.
  Runtime::Frame(0.125f);
  EXPECT_FLOAT_EQ(second.transform.localPosition.y, 7.5f);
  EXPECT_FLOAT_EQ(third.transform.localPosition.y, 8.75f);
  third.name = "Old";
  Object& fourth = Scene::Create("Label", &root);
  // Play starts from 0 and looks the names up anew, so a quarter of a second later the fourth
  // label is at 2.5 and the renamed one has not moved.
  anim.Play("rise");
  Runtime::Frame(0.25f);
  EXPECT_FLOAT_EQ(fourth.transform.localPosition.y, 2.5f);
  EXPECT_FLOAT_EQ(third.transform.localPosition.y, 8.75f);
}

// Six frames of 0.25 s make 1.5 s on a clip of 1 s. Once stops and keeps its time at 1; loop shows
// x at 0.5 but counts its time on to 1.5 without wrapping; hold stays at the last pose and still
// counts as playing.
TEST_F(AnimationTest, WrapModesDecideTheEnd) {
  struct Case {
    const char* wrap;
    float x;
    bool playing;
    float time;
  } cases[] = {{"once", 1, false, 1}, {"loop", 0.5f, true, 1.5f}, {"hold", 1, true, 1.5f}};
  for (const Case& c : cases) {
    Animation& anim = Player(Slide("slide", c.wrap));
    anim.Play("slide");
    Frames(6, 0.25f);
    SCOPED_TRACE(c.wrap);
    EXPECT_FLOAT_EQ(anim.transform().localPosition.x, c.x);
    EXPECT_EQ(anim.IsPlaying(), c.playing);
    EXPECT_FLOAT_EQ(anim.State("slide")->time, c.time);
    // The scene is cleared between cases and the types are registered again as in SetUp, since the
    // next case creates a new player. Nothing may use `anim` after this.
    Runtime::Shutdown();
    RegisterAnimation();
  }
}

// The events are listed out of order on purpose: they must fire by time, not by their place in the
// file. The first frame covers time 0 as well, so A is not skipped, and ten more frames far past
// the end bring E only once.
TEST_F(AnimationTest, EventsFireOnceEachInOrderAlsoWhenAFrameJumpsSeveral) {
  std::vector<std::string> fired;
  Animation& anim = Player(Slide("slide", "once", R"([{"time": 0, "name": "A"}, {"time": 0.5, "name": "D"},
      {"time": 0.4, "name": "C"}, {"time": 0.3, "name": "B"}, {"time": 1, "name": "E"}])"), &fired);
  anim.Play("slide");
  Runtime::Frame(0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
  Runtime::Frame(0.3f);  // jumps over B, C and D
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C", "D"}));
  Frames(10, 0.3f);
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_FALSE(anim.IsPlaying());
}

// The clip has no tracks, so its length comes from the file alone. Two cycles of 0.5 s give start
// at 0, late at 0.375, start at 0.5 and late at 0.875; the last start belongs to the third cycle,
// as the time lands exactly on 1.
TEST_F(AnimationTest, LoopFiresItsEventsEveryCycleIncludingSeveralCyclesInOneStep) {
  const std::string events = R"([{"time": 0, "name": "start"}, {"time": 0.375, "name": "late"}])";
  auto clip = ClipFrom(R"({"name": "spin", "length": 0.5, "wrap": "loop", "events": )" + events + "}");
  const std::vector<std::string> twoCycles = {"start", "late", "start", "late", "start"};
  for (float speed : {1.0f, 4.0f}) {
    std::vector<std::string> fired;
    Animation& anim = Player(clip, &fired);
    anim.speed = speed;
    anim.Play("spin");
    // Four frames at speed 1 and one frame at speed 4 both cover 1 s, so the single long step must
    // fire the same events in the same order.
    Frames(speed == 1 ? 4 : 1, 0.25f);  // one second of clip time either way
    EXPECT_EQ(fired, twoCycles) << "speed " << speed;
    EXPECT_FLOAT_EQ(anim.State("spin")->time, 1);
    Runtime::Shutdown();
    RegisterAnimation();
  }
}

// An event without an argument reaches a handler that takes none, and one with an argument passes
// its text on. Both lie within one frame.
TEST_F(AnimationTest, EventsReachMessageHandlersWithTheirArgument) {
  Animation& anim = Player(Slide("slide", "once", R"([{"time": 0.1, "name": "OnPop"},
      {"time": 0.2, "name": "OnSay", "arg": "hello"}])"));
  anim.Play("slide");
  Runtime::Frame(0.25f);
  EXPECT_EQ(anim.Get<Listener>()->got, (std::vector<std::string>{"OnPop", "OnSay:hello"}));
}

TEST_F(AnimationTest, PlayStopsTheOtherClipAndStopRewinds) {
  Animation& anim = Player(Slide("a", "loop"));
  anim.AddClip(Slide("b", "loop"));
  EXPECT_FALSE(anim.IsPlaying());
  anim.Play("a");
  Runtime::Frame(0.25f);
  EXPECT_TRUE(anim.IsPlaying("a"));
  anim.Play("b");
  EXPECT_FALSE(anim.IsPlaying("a"));
  EXPECT_TRUE(anim.IsPlaying("b"));
  Runtime::Frame(0.25f);
  // Playing a clip that is already playing does not let it run on but takes it back to its start
  // at once, before any frame.
  anim.Play("b");  // restarts from 0
  EXPECT_FLOAT_EQ(anim.State("b")->time, 0);
  Runtime::Frame(0.25f);
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(anim.State("b")->time, 0);
  // Stop puts the time back to 0 but does not sample the clip there, so x keeps the value from the
  // last frame.
  EXPECT_FLOAT_EQ(anim.transform().localPosition.x, 0.25f);  // the pose stays

  Log::Capture cap;
  EXPECT_FALSE(anim.Play("missing"));
  EXPECT_TRUE(cap.Contains("no clip \"missing\""));
}

TEST_F(AnimationTest, StateTimeCanBeSetAndSampled) {
  Animation& anim = Player(Slide("slide", "once"));
  anim.Play("slide");
  // Writing the time alone moves nothing; Sample applies the pose without waiting for a frame. The
  // next frame goes on from the new time, giving 0.75 + 0.125 = 0.875.
  anim.State("slide")->time = 0.75f;
  anim.Sample();
  EXPECT_FLOAT_EQ(anim.transform().localPosition.x, 0.75f);
  Runtime::Frame(0.125f);
  EXPECT_FLOAT_EQ(anim.transform().localPosition.x, 0.875f);
  EXPECT_FLOAT_EQ(anim.State("slide")->length(), 1);
}

TEST_F(AnimationTest, UnscaledPlayersRunWhileTimeIsPaused) {
  Animation& scaled = Player(Slide("slide", "once"));
  Animation& unscaled = Player(Slide("slide", "once"));
  unscaled.unscaledTime = true;
  scaled.Play("slide");
  unscaled.Play("slide");
  // With a time scale of 0 the scaled player gets steps of zero length, while the other still gets
  // its two steps of 0.25 s.
  Time::SetTimeScale(0);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(scaled.State("slide")->time, 0);
  EXPECT_FLOAT_EQ(unscaled.State("slide")->time, 0.5f);
  EXPECT_FLOAT_EQ(unscaled.transform().localPosition.x, 0.5f);
}

// One frame of 0.25 s passes both events, at 0.1 and 0.2. Whatever the first handler does to the
// player must take effect before the second event, which may fire only if the handler left the
// player alone.
TEST_F(AnimationTest, HandlersMayRemoveDeactivateStopOrRestart) {
  struct Case {
    Reaction reaction;
    std::vector<std::string> fired;
  } cases[] = {
      {Reaction::None, {"OnPop", "Second"}},
      {Reaction::Destroy, {"OnPop"}},
      {Reaction::Deactivate, {"OnPop"}},
      {Reaction::Stop, {"OnPop"}},
      {Reaction::Restart, {"OnPop"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fired;
    Animation& anim = Player(Slide("pop", "once", R"([{"time": 0.1, "name": "OnPop"}, {"time": 0.2, "name": "Second"}])"),
                             &fired);
    // The plain reference dangles once the handler destroys the object, whereas Ref then compares
    // equal to null, so only the Ref is used after the frames.
    Ref<Animation> ref(anim);
    anim.Get<Listener>()->reaction = c.reaction;
    anim.Play("pop");
    Runtime::Frame(0.25f);
    EXPECT_EQ(fired, c.fired) << static_cast<int>(c.reaction);
    Frames(3, 0.25f);
    EXPECT_EQ(ref == nullptr, c.reaction == Reaction::Destroy);
    if (c.reaction == Reaction::Restart) {
      EXPECT_TRUE(ref->IsPlaying("pop"));  // restarted by the handler, and again on each pass
      // Each frame starts from 0, passes OnPop at 0.1 and is taken back to 0 by the handler, so
      // one frame and three more give four OnPop and never reach Second.
      EXPECT_EQ(fired.size(), 4u);
    }
    Runtime::Shutdown();
    RegisterAnimation();
  }
}

TEST_F(AnimationTest, OnceClipStopsAfterItsLastPoseAndEndEvent) {
  std::vector<std::string> fired;
  Animation& anim = Player(Slide("slide", "once", R"([{"time": 1, "name": "End"}])"), &fired);
  // It starts as true, so the test also fails if the handler never runs.
  bool playingAtEnd = true;
  anim.onEvent.Add([&](const std::string&) { playingAtEnd = anim.IsPlaying(); });
  anim.Play("slide");
  Frames(3, 0.25f);
  EXPECT_TRUE(anim.IsPlaying());
  Runtime::Frame(0.25f);
  EXPECT_FALSE(anim.IsPlaying());
  // The player already counts as stopped when the event at the clip's very end fires, so a handler
  // there may start something new without the end stopping it afterwards.
  EXPECT_FALSE(playingAtEnd);
  EXPECT_EQ(fired, (std::vector<std::string>{"End"}));
  EXPECT_FLOAT_EQ(anim.transform().localPosition.x, 1);
}

// The default clip is named before the first frame, and that frame starts it. Turning the object
// off and on starts it again from 0 straight away, without waiting for a frame.
TEST_F(AnimationTest, PlaysTheDefaultClipAutomaticallyOnStartAndReenable) {
  Animation& anim = Player(Slide("idle", "loop"));
  anim.clip = {"idle"};
  Runtime::Frame(0.25f);
  EXPECT_TRUE(anim.IsPlaying("idle"));
  Runtime::Frame(0.25f);
  anim.object().SetActive(false);
  anim.object().SetActive(true);
  EXPECT_FLOAT_EQ(anim.State("idle")->time, 0);

  Animation& manual = Player(Slide("idle", "loop"));
  manual.clip = {"idle"};
  // With this off, naming a default clip is not enough to start it.
  manual.playAutomatically = false;
  Runtime::Frame(0.25f);
  EXPECT_FALSE(manual.IsPlaying());
}

// A player is destroyed while its clip is running, and `anim` must not be touched after that. The
// frames that follow must pass over it, and a later player must advance by one step per frame, not
// by two.
TEST_F(AnimationTest, RemovedObjectsLeaveThePlayerListSafely) {
  Animation& anim = Player(Slide("slide", "loop"));
  anim.Play("slide");
  Scene::Destroy(anim.object());
  Frames(2, 0.25f);
  Animation& next = Player(Slide("slide", "loop"));
  next.Play("slide");
  Runtime::Frame(0.25f);
  EXPECT_FLOAT_EQ(next.State("slide")->time, 0.25f);
}

// Each message starts with the file, then gives the path from the root `$` down to the faulty
// value. In `keys[0][1]` the first index is the key and the second its part, 0 for the time and 1
// for the value.
TEST_F(AnimationTest, BadClipsGiveOneLineNamingFileAndPath) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"tracks": [{"property": "scale", "keys": [[0, [1, 1]]]}, {"property": "size", "keys": [[0, 1]]}]})",
       R"($.tracks[1].property: unknown property "size")"},
      {R"([1, 2])", "$: expected an object"},
      {R"({"lenght": 1})", "$.lenght: unknown field"},
      {R"({"wrap": "pingpong"})", R"($.wrap: unknown wrap mode "pingpong" (once, loop, hold))"},
      {R"({"length": -1})", "$.length: must not be negative"},
      {R"({"tracks": {}})", "$.tracks: expected an array"},
      {R"({"tracks": [{"keys": [[0, 1]]}]})", "$.tracks[0].property: missing"},
      {R"({"tracks": [{"property": "alpha", "keys": []}]})", "$.tracks[0].keys: expected a non-empty array of keys"},
      {R"({"tracks": [{"property": "position", "keys": [[0, [1]]]}]})", "$.tracks[0].keys[0][1]: expected [x, y]"},
      {R"({"tracks": [{"property": "color", "keys": [[0, [1, "red", 0]]]}]})",
       "$.tracks[0].keys[0][1][1]: expected a number"},
      {R"({"tracks": [{"property": "alpha", "keys": [[1, 0], [0.5, 1]]}]})",
       "$.tracks[0].keys[1]: key times must not decrease"},
      {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "$.tracks[0].keys[0][1]: expected true or false"},
      {R"({"tracks": [{"property": "sprite", "keys": [[0, 3]]}]})", "$.tracks[0].keys[0][1]: expected a string"},
      {R"({"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1, "step": "yes"}]}]})",
       "$.tracks[0].keys[0].step: expected true or false"},
      {R"({"tracks": [{"property": "alpha", "keys": [[-1, 0]]}]})", "$.tracks[0].keys[0][0]: must not be negative"},
      {R"({"events": [{"time": 0.2}]})", "$.events[0].name: missing"},
      {R"({"events": [{"time": 0.2, "name": "Go", "arg": 5}]})", "$.events[0].arg: expected a string"},
      {R"({"length": 0.1, "events": [{"time": 0.2, "name": "Go"}]})", "$.events[0].time: is after the clip's length"},
  };
  for (const Case& c : cases) {
    ClipResult parsed = AnimationClip::Parse(c.json, "clips/pop.json");
    EXPECT_FALSE(parsed) << c.json;
    EXPECT_EQ(parsed.error(), std::string("clips/pop.json: ") + c.error);
  }
  ClipResult broken = AnimationClip::Parse(R"({"name": "pop", )", "clips/pop.json");
  EXPECT_EQ(broken.error().rfind("clips/pop.json:1:17: malformed JSON", 0), 0u) << broken.error();
}

TEST_F(AnimationTest, BrokenOrMissingClipFilesLogOneLineOnce) {
  struct Case {
    const char* name;
    const char* line;
  } cases[] = {
      {"bad_property", R"(clips/bad_property.json: $.tracks[1].property: unknown property "size")"},
      {"broken", "clips/broken.json:2:1: malformed JSON"},
      {"no_such_clip", "clips/no_such_clip.json: no such clip"},
      {"../clips/pose", "clips/../clips/pose.json: no such clip"},  // names only, never paths
  };
  for (const Case& c : cases) {
    Log::Capture cap;
    EXPECT_EQ(AnimationClip::Load(c.name), nullptr);
    // The second load must fail as well but add no line, since a missing clip asked for every
    // frame would flood the log. Each case has its own capture, so the count covers these two
    // calls alone.
    EXPECT_EQ(AnimationClip::Load(c.name), nullptr);
    ASSERT_EQ(cap.lines().size(), 1u) << c.name;
    EXPECT_EQ(cap.lines()[0].rfind(c.line, 0), 0u) << cap.lines()[0];
  }
}

TEST_F(AnimationTest, ClipsNamedOnThePlayerLoadOnFirstUse) {
  Object& o = Scene::Create("chip");
  auto& anim = o.Add<Animation>();
  // Naming a clip here loads nothing yet. The log is captured only after this line, so the message
  // found below must come from the call to State.
  anim.clips = {{"no_such_clip"}};
  Log::Capture cap;
  EXPECT_EQ(anim.State("no_such_clip"), nullptr);
  EXPECT_EQ(anim.State("unlisted"), nullptr);
  EXPECT_TRUE(cap.Contains("clips/no_such_clip.json: no such clip"));
  EXPECT_FALSE(anim.Play());  // no default clip
}

TEST_F(AnimationTest, TemplatesAuthorThePlayerAndCheckItsClipNames) {
  // Builds a template around the given default clip name. The JSON itself is well formed for the
  // names used here, so any error comes from checking the template.
  auto parse = [](const std::string& clipName) {
    Result<Json> json = ParseJson(R"({"name": "Chip", "components": [{"type": "Animation", "clip": ")" + clipName +
                                      R"(", "clips": ["slide"], "speed": 2, "unscaledTime": true}]})",
                                  "templates/chip.json");
    return Templates::ParseTemplate(*json, "templates/chip.json");
  };
  auto good = parse("pose");
  ASSERT_TRUE(good) << good.error();
  Object* chip = Templates::Instantiate(**good);
  Animation& anim = *chip->Get<Animation>();
  EXPECT_EQ(anim.speed, 2);
  EXPECT_TRUE(anim.unscaledTime);
  Runtime::Frame(0.25f);  // played automatically, at twice the speed
  EXPECT_FLOAT_EQ(anim.State("pose")->time, 0.5f);
  EXPECT_NE(anim.State("slide"), nullptr);

  // No such clip exists in the test data, so the mistake shows while the template is parsed, with
  // the path of the field, rather than later when the object plays.
  auto bad = parse("nope");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error().find("templates/chip.json: $.components[0].clip"), std::string::npos) << bad.error();
}

}  // namespace
