/*
 * Checks two ways of passing events on: messages sent to an object by name, and Notification
 * callbacks. Both component types answer OnHit through their own table, so one Send can be watched
 * reaching each of them. Scene and Runtime are used through static calls, so the fixture ends each
 * test with a shutdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/headless/headless_platform.h"

using namespace engine;

namespace {

struct Hittable : Component {
  int hits = 0;
  std::string key;
  void OnHit() { ++hits; }
  void SetPropsKey(const std::string& k) { key = k; }
  const MessageTable* Messages() const override {
    // A function-local static is built on the first call and shared by all instances, so the
    // returned pointer outlives any one component.
    static const MessageTable table =
        MessageTable::Of<Hittable>(On("OnHit", &Hittable::OnHit), On("SetPropsKey", &Hittable::SetPropsKey));
    return &table;
  }
};

struct AlsoHittable : Component {
  int hits = 0;
  void OnHit() { ++hits; }
  const MessageTable* Messages() const override {
    static const MessageTable table = MessageTable::Of<AlsoHittable>(On("OnHit", &AlsoHittable::OnHit));
    return &table;
  }
};

class MessagesTest : public ::testing::Test {
 protected:
  void TearDown() override { Runtime::Shutdown(); }
};

TEST_F(MessagesTest, EveryAnsweringComponentReceivesTheMessage) {
  Object& o = Scene::Create("block");
  auto& a = o.Add<Hittable>();
  auto& b = o.Add<AlsoHittable>();
  EXPECT_TRUE(o.Send("OnHit"));
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_TRUE(o.Send("SetPropsKey", std::string("gold")));
  EXPECT_EQ(a.key, "gold");
}

TEST_F(MessagesTest, UnansweredMessageIsIgnoredUnlessRequired) {
  Object& o = Scene::Create("block");
  o.Add<Hittable>();
  Log::Capture cap;
  EXPECT_FALSE(o.Send("GravityReaction"));
  EXPECT_TRUE(cap.lines().empty());
  // Send and Require both return false here, but Require also logs, naming the message and the
  // object.
  EXPECT_FALSE(o.Require("GravityReaction"));
  EXPECT_TRUE(cap.Contains("GravityReaction has no receiver on block"));
}

TEST_F(MessagesTest, ArgumentOfAnotherTypeIsNotAnswered) {
  Object& o = Scene::Create("block");
  auto& h = o.Add<Hittable>();
  EXPECT_FALSE(o.Send("SetPropsKey", 42));
  EXPECT_FALSE(o.Send("SetPropsKey"));
  EXPECT_EQ(h.key, "");
}

TEST_F(MessagesTest, InactiveObjectsDoNotAnswer) {
  Object& o = Scene::Create("block");
  auto& h = o.Add<Hittable>();
  o.SetActive(false);
  EXPECT_FALSE(o.Send("OnHit"));
  EXPECT_EQ(h.hits, 0);
}

TEST_F(MessagesTest, NotificationDropsListenersOfRemovedObjects) {
  Notification<int> onScore;
  int fromOwned = 0, fromFree = 0;
  Object& owner = Scene::Create("listener");
  onScore.Add(owner, [&](int v) { fromOwned += v; });
  onScore.Add([&](int v) { fromFree += v; });
  // The owned listener sums 2 + 3 = 5 and stops at the flush; the free one goes on to 2 + 3 + 4 =
  // 9.
  onScore.Invoke(2);
  Scene::Destroy(owner);
  onScore.Invoke(3);  // still there until the frame ends
  Scene::FlushRemovals();
  onScore.Invoke(4);
  EXPECT_EQ(fromOwned, 5);
  EXPECT_EQ(fromFree, 9);
  EXPECT_EQ(onScore.size(), 1u);
}

TEST_F(MessagesTest, ListenersAddedOrRemovedDuringInvoke) {
  Notification<> n;
  int calls = 0, late = 0;
  // Declared ahead of the first listener, which captures it by reference and so sees the id
  // assigned below, before Invoke runs.
  int second = 0;
  n.Add([&] {
    ++calls;
    n.Add([&] { ++late; });
    n.Remove(second);
  });
  second = n.Add([&] { ADD_FAILURE() << "removed by the first listener"; });
  n.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(late, 0);
  // The first listener runs again and adds another late one, but only the one from the earlier
  // round is called, so late is 1 and not 2.
  n.Invoke();
  EXPECT_EQ(late, 1);
}

}  // namespace
