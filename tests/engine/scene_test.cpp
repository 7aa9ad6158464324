#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_platform.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

struct Recorder : Component {
  std::string id;
  void Awake() override { g_events.push_back(id + ":Awake"); }
  void OnEnable() override { g_events.push_back(id + ":OnEnable"); }
  void Start() override { g_events.push_back(id + ":Start"); }
  void Update() override { g_events.push_back(id + ":Update"); }
  void OnDisable() override { g_events.push_back(id + ":OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ":OnDestroy"); }
};

// Removes another object from its Update, and creates one.
struct Remover : Component {
  Ref<Object> victim;
  bool spawn = false;
  void Update() override {
    // The Ref is tested first because it goes null once the removal has been carried out, and this
    // Update goes on running in later frames.
    if (victim) Scene::Destroy(victim.get());
    if (spawn) {
      Scene::Create("spawned").Add<Recorder>().id = "spawned";
      spawn = false;
    }
  }
};

// Has a Start and no per-frame callback, so the walks drop it once it has started.
struct StartOnly : Component {
  void Start() override { g_events.push_back(object().name + ":Start"); }
};

// Flushes the removals it asked for from inside the Update walk.
struct Flusher : Component {
  Ref<Object> victim;
  void Update() override {
    // After the flush the Ref is null, so later frames return here and the walk is cut short only
    // once.
    if (!victim) return;
    Scene::Destroy(victim.get());
    Scene::FlushRemovals();
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  void TearDown() override { Runtime::Shutdown(); }
  platform::HeadlessPlatform hp;
};

Recorder& MakeRecorder(const std::string& id, Object* parent = nullptr) {
  auto& r = Scene::Create(id, parent).Add<Recorder>();
  // The id is set after Add has returned, so an event logged during Add would carry an empty id.
  // Tests that check Awake or OnEnable build the object inactive instead.
  r.id = id;
  return r;
}

TEST_F(SceneTest, RefsGoNullAtTheEndOfTheFrameNotBefore) {
  Object& o = Scene::Create("chip");
  auto& r = o.Add<Recorder>();
  Ref<Object> ref(o);
  Ref<Recorder> cref(r);
  Scene::Destroy(o);
  EXPECT_TRUE(ref) << "still answers until the frame ends";
  EXPECT_TRUE(cref);
  EXPECT_TRUE(o.destroying());
  hp.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(Scene::Find("chip"), nullptr);
}

TEST_F(SceneTest, ReusedSlotDoesNotReviveAnOldHandle) {
  // Slots are recycled, so an index alone cannot identify an object. The new object gets the same
  // index, yet the old Ref stays null, so a handle must hold something besides the index that
  // tells the two apart.
  Ref<Object> old(Scene::Create("a"));
  Scene::Destroy(old.get());
  Scene::FlushRemovals();
  Object& fresh = Scene::Create("b");  // takes the freed slot
  EXPECT_EQ(old.handle().index, fresh.handle().index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<Object>(fresh));
}

TEST_F(SceneTest, LifeCycleOrder) {
  Object& o = Scene::Create("a");
  o.SetActive(false);  // as a template builds it: fields first, then activation
  o.Add<Recorder>().id = "a";
  o.SetActive(true);
  hp.Step();
  // The second step adds no a:Update: an object marked for removal before the frame begins is no
  // longer updated, it only gets OnDisable and then OnDestroy.
  Scene::Destroy(Scene::Find("a"));
  hp.Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable",
                                                "a:OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForAwakeUntilActivated) {
  Object& o = Scene::Create("o");
  o.SetActive(false);
  o.Add<Recorder>().id = "r";
  hp.Step();
  EXPECT_TRUE(g_events.empty());
  // Awake and OnEnable run inside this call. Start is not in the list yet, because it waits for a
  // frame.
  o.SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildren) {
  Recorder& parent = MakeRecorder("p");
  MakeRecorder("c", &parent.object());
  // Drops the events of the set-up, so that only the deactivation is compared. The parent is
  // reported before its child.
  g_events.clear();
  parent.object().SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(Scene::Find("c"));
  hp.Step();
  EXPECT_EQ(g_events.size(), 2u) << "no Update while inactive";
}

TEST_F(SceneTest, RemovalDuringUpdateIsSafeAndObjectsMadeDuringTheWalkWait) {
  Recorder& victim = MakeRecorder("victim");
  auto& remover = Scene::Create("remover").Add<Remover>();
  // The victim was created first, so it is updated before the remover marks it. In the other order
  // its Update could not be expected.
  remover.victim = &victim.object();
  remover.spawn = true;
  hp.Step();
  // The victim ran its Update (it came first), the spawned object did not run yet.
  EXPECT_NE(std::ranges::find(g_events, "victim:Update"), g_events.end());
  EXPECT_EQ(std::ranges::find(g_events, "spawned:Update"), g_events.end());
  EXPECT_FALSE(remover.victim);
  hp.Step();
  EXPECT_NE(std::ranges::find(g_events, "spawned:Update"), g_events.end());
}

TEST_F(SceneTest, ComponentsAddedOrWokenLaterStillStartAndUpdate) {
  MakeRecorder("early");
  hp.Run(3);  // the walks have settled on what acts
  Scene::Create("late").Add<StartOnly>();
  Object& sleeper = Scene::Create("sleeper");
  sleeper.SetActive(false);
  sleeper.Add<Recorder>().id = "sleeper";
  hp.Run(2);
  EXPECT_EQ(std::ranges::count(g_events, "late:Start"), 1);
  EXPECT_EQ(std::ranges::count(g_events, "sleeper:Start"), 0);
  sleeper.SetActive(true);
  // Clears the Awake and OnEnable that the activation has just logged. The next frame then shows
  // only the walk, in creation order, with Start directly before the first Update of the woken
  // object.
  g_events.clear();
  hp.Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"early:Update", "sleeper:Start", "sleeper:Update"}));
}

// Types with one frame callback and no Start, and one that inherits its Update from a base
// other than Component: each is called for what it has, though woken after the walks settled.
struct LateOnly : Component {
  void LateUpdate() override { g_events.push_back(object().name + ":LateUpdate"); }
};
struct FixedOnly : Component {
  void FixedUpdate() override { g_events.push_back(object().name + ":FixedUpdate"); }
};
struct InheritedUpdate : Recorder {};

TEST_F(SceneTest, EachCallbackReachesTheTypesThatHaveIt) {
  MakeRecorder("early");
  hp.Run(3);
  Object& sleeper = Scene::Create("sleeper");
  sleeper.SetActive(false);
  sleeper.Add<LateOnly>();
  sleeper.Add<FixedOnly>();
  sleeper.Add<InheritedUpdate>().id = "sleeper";
  hp.Run(3);
  EXPECT_EQ(std::ranges::count_if(g_events, [](const std::string& e) { return e.starts_with("sleeper"); }), 0);
  sleeper.SetActive(true);
  g_events.clear();
  hp.Run(6);  // 0.1 s: at least four fixed steps
  for (const char* event : {"sleeper:Start", "sleeper:Update", "sleeper:LateUpdate", "sleeper:FixedUpdate"})
    EXPECT_GE(std::ranges::count(g_events, event), 1) << event;
  EXPECT_EQ(std::ranges::count(g_events, "sleeper:LateUpdate"), 6);
}

TEST_F(SceneTest, RemovalsFlushedInsideTheWalkEndItAndTheNextFrameRunsWhole) {
  MakeRecorder("a");
  auto& flusher = Scene::Create("flusher").Add<Flusher>();
  // Its place after the flusher matters: it has not had its turn when the flush destroys it, so it
  // must get OnDestroy and no Update in that frame.
  Recorder& victim = MakeRecorder("victim");
  MakeRecorder("b");
  hp.Step();
  g_events.clear();
  flusher.victim = &victim.object();
  hp.Step();  // the slots move under the walk: it stops rather than call a stale one
  EXPECT_EQ(std::ranges::count(g_events, "victim:OnDestroy"), 1);
  EXPECT_EQ(std::ranges::count(g_events, "victim:Update"), 0);
  g_events.clear();
  hp.Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Update", "b:Update"}));
}

// Objects made and removed every frame, as effects do: the others keep updating once a
// frame in creation order, the removed never again, the new from their first frame.
TEST_F(SceneTest, ObjectsMadeAndRemovedEveryFrameKeepTheWalksExact) {
  std::vector<Ref<Object>> alive;
  // The vector keeps Refs in creation order, which is also the order in which updates are expected
  // later on.
  for (int i = 0; i < 8; ++i) alive.push_back(&MakeRecorder("r" + std::to_string(i)).object());
  Scene::Create("quiet").Add<StartOnly>();
  hp.Step();
  int next = 8;
  for (int frame = 0; frame < 40; ++frame) {
    Scene::Destroy(alive.front().get());
    alive.erase(alive.begin());
    alive.push_back(&MakeRecorder("r" + std::to_string(next++)).object());
    // Every third frame adds two objects for the one removed, so the scene grows while slots are
    // being reused. Frame 0 removes r0 and adds r8 and r9, leaving 9 alive.
    if (frame % 3 == 0) alive.push_back(&MakeRecorder("r" + std::to_string(next++)).object());
    g_events.clear();
    hp.Step();
    std::vector<std::string> expected;
    for (const Ref<Object>& o : alive) {
      ASSERT_TRUE(o) << "frame " << frame;
      // Start is expected where it was logged, which pins its position: directly before the Update
      // of the same object and not gathered ahead of all updates.
      if (std::ranges::count(g_events, o->name + ":Start")) expected.push_back(o->name + ":Start");
      expected.push_back(o->name + ":Update");
    }
    std::vector<std::string> updates;
    // Awake, OnEnable, OnDisable and OnDestroy are filtered out, since only the walks are compared
    // here.
    for (const std::string& e : g_events)
      if (e.ends_with(":Update") || e.ends_with(":Start")) updates.push_back(e);
    EXPECT_EQ(updates, expected) << "frame " << frame;
  }
}

TEST_F(SceneTest, RemovingParentTakesChildrenAndDoubleRemovalIsHarmless) {
  Recorder& parent = MakeRecorder("p");
  Recorder& child = MakeRecorder("c", &parent.object());
  Ref<Object> childRef(child.object());
  // The child is marked by itself and again through its parent, and the parent is marked twice.
  // Still, OnDestroy must come exactly once.
  Scene::Destroy(child.object());
  Scene::Destroy(parent.object());
  Scene::Destroy(parent.object());
  hp.Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(std::ranges::count(g_events, std::string("c:OnDestroy")), 1);
  EXPECT_EQ(Scene::objectCount(), 0u);
}

TEST_F(SceneTest, RemovingFromOnDestroyIsAppliedInTheSameFlush) {
  struct Chain : Component {
    Ref<Object> next;
    void OnDestroy() override {
      if (next) Scene::Destroy(next.get());
    }
  };
  Object& a = Scene::Create("a");
  Object& b = Scene::Create("b");
  // The second object is marked only when the first one's OnDestroy runs, which is in the middle
  // of the flush. A single step must still leave no objects, so the flush has to pick up removals
  // added while it works.
  a.Add<Chain>().next = &b;
  Scene::Destroy(a);
  hp.Step();
  EXPECT_EQ(Scene::objectCount(), 0u);
}

TEST_F(SceneTest, TransformHierarchy) {
  Object& parent = Scene::Create("p");
  parent.transform.localPosition = {10, 0};
  parent.transform.localRotation = 90;
  parent.transform.localScale = {2, 2};
  Object& child = Scene::Create("c", &parent);
  child.transform.localPosition = {1, 0};
  // Scale comes first, then rotation, then the offset: (1, 0) doubled is (2, 0), turned by 90
  // degrees it is (0, 2), and moved by the parent's position it is (10, 2).
  Vec2 world = child.transform.position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // Setting a world position goes back through the parent: (0, 0) minus (10, 0) is (-10, 0),
  // turned back by 90 degrees it is (0, 10), and halved the local position is (0, 5).
  child.transform.SetPosition({0, 0});
  EXPECT_NEAR(child.transform.position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform.position().y, 0, 1e-5);
  // Re-parenting keeps the world position by default.
  child.transform.SetParent(nullptr);
  EXPECT_NEAR(child.transform.localPosition.x, 0, 1e-5);
  EXPECT_EQ(Scene::roots().size(), 2u);
  EXPECT_EQ(parent.transform.Find("c"), nullptr);
}

TEST_F(SceneTest, ParentCannotBecomeItsOwnDescendant) {
  Object& a = Scene::Create("a");
  Object& b = Scene::Create("b", &a);
  // This would close a cycle, so the call is ignored and both parent links stay as they were.
  a.transform.SetParent(&b);
  EXPECT_EQ(a.transform.parent(), nullptr);
  EXPECT_EQ(b.transform.parent(), &a);
}

TEST_F(SceneTest, FindsComponentsOnObjectParentsAndScene) {
  Recorder& root = MakeRecorder("root");
  Object& mid = Scene::Create("mid", &root.object());
  Object& leaf = Scene::Create("leaf", &mid);
  // The search climbs past objects without the component: neither leaf nor mid has one, so the
  // root's is found. GetInChildren below also counts the object it is called on.
  EXPECT_EQ(leaf.GetInParent<Recorder>(), &root);
  EXPECT_EQ(root.object().GetInChildren<Recorder>(), &root);
  MakeRecorder("hidden", &mid).object().SetActive(false);
  EXPECT_EQ(Scene::FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(Scene::FindAll<Recorder>(true).size(), 2u);
  EXPECT_EQ(Scene::Find("root/mid/leaf"), &leaf);
}

// Type lookups keep their answers per concrete type: bases, interfaces held beside another
// base (at an offset within the object), and types the object is not, asked twice each so the
// kept answer is the one read.
struct Shape : Component {};
struct Square : Shape {};
struct Tinted {
  virtual ~Tinted() = default;
  int tint = 7;
};
struct TintedSquare : Square, Tinted {};

TEST_F(SceneTest, ComponentTypeLookupsAnswerAsDynamicCastDoes) {
  Object& plain = Scene::Create("plain");
  Object& tinted = Scene::Create("tinted");
  plain.Add<Recorder>();
  Square& square = plain.Add<Square>();
  TintedSquare& both = tinted.Add<TintedSquare>();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(plain.Get<Shape>(), &square);
    EXPECT_EQ(plain.Get<Square>(), &square);
    EXPECT_EQ(plain.Get<TintedSquare>(), nullptr);
    EXPECT_EQ(plain.Get<Tinted>(), nullptr);
    EXPECT_EQ(tinted.Get<Shape>(), &both);
    ASSERT_EQ(tinted.Get<Tinted>(), static_cast<Tinted*>(&both));
    EXPECT_EQ(tinted.Get<Tinted>()->tint, 7);
    EXPECT_EQ(tinted.Get<Recorder>(), nullptr);
  }
  EXPECT_EQ(Scene::FindAll<Shape>().size(), 2u);
  EXPECT_EQ(Scene::FindAll<Tinted>(), std::vector<Tinted*>{&both});
  // A component being removed is no longer found, by either path.
  Scene::Destroy(&square);
  EXPECT_EQ(plain.Get<Shape>(), nullptr);
  EXPECT_EQ(Scene::FindAll<Shape>().size(), 1u);
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyPersistentObjectsAndClearsRegistries) {
  // Builders and unload hooks live for the whole process: these are added once, for a scene
  // no other builder answers to (the templates' builder takes every shipped scene's name).
  static int cleared = 0;
  [[maybe_unused]] static const bool added = [] {
    Scene::OnUnload([] { ++cleared; });
    Scene::AddBuilder([](const std::string& name) {
      if (name != "SceneTestBoard") return Scene::Built::NotMine;
      Scene::Create("board");
      return Scene::Built::Done;
    });
    return true;
  }();
  cleared = 0;
  Object& keep = Scene::Create("keep");
  Scene::DontDestroyOnLoad(keep);
  Scene::Create("menu");
  Scene::Load("SceneTestBoard");
  EXPECT_TRUE(Scene::Find("menu")) << "loading waits for the end of the frame";
  hp.Step();
  EXPECT_FALSE(Scene::Find("menu"));
  EXPECT_TRUE(Scene::Find("keep"));
  EXPECT_TRUE(Scene::Find("board"));
  EXPECT_EQ(Scene::activeName(), "SceneTestBoard");
  EXPECT_EQ(cleared, 1);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
  struct Fixed : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& f = Scene::Create("f").Add<Fixed>();
  hp.Run(60);  // one second at 1/60 s
  // About 50 fixed steps in one second means 0.02 s each, longer than a frame of 1/60 s, so some
  // frames run none. The tolerance of 1 allows for rounding in the accumulated time.
  EXPECT_NEAR(f.steps, 50, 1);
  Time::SetTimeScale(0);
  int before = f.steps;
  hp.Run(30);
  EXPECT_EQ(f.steps, before);
  // The scale is set through a static call and belongs to no fixture, so the test puts it back
  // itself.
  Time::SetTimeScale(1);
}

}  // namespace
