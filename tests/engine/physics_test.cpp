/*
 * Checks the geometry that turns a place on the screen into an object: cameras map between pixels
 * and world units, and physics queries find the collider at a point or along a ray. Most tests
 * build a small scene by hand and query it at once without running frames, so a change to a
 * transform, flag or layer must count from the very next query. Two tests stand apart: one covers
 * the screen's size and resolution requests, the other builds colliders and a camera from JSON by
 * their type names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/input.h"
#include "engine/json.h"
#include "engine/physics2d.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Runtime::Shutdown();
  }
  // The position is the centre of the box: size {1, 1} at the origin covers -0.5 to 0.5 on both
  // axes.
  static BoxCollider2D& Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
    Object& o = Scene::Create(name);
    o.transform.SetPosition(pos);
    auto& b = o.Add<BoxCollider2D>();
    b.size = size;
    return b;
  }
  // A ray without direction tests just the point, and "none" stands for a miss, so the checks can
  // compare names.
  static std::string HitName(Vec2 p) {
    RaycastHit2D hit = Physics2D::Raycast(p, Vec2{});
    return hit ? hit.object->name : "none";
  }
};

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(PhysicsTest, CameraMapsScreenToWorldAndBack) {
  struct Case {
    int w, h;
    Vec2 camPos;
    float size;
  };
  const Case cases[] = {{720, 1280, {0, 0}, 5}, {1920, 1080, {0, 0}, 5}, {1920, 1080, {3, -2}, 7.5f}};
  for (const Case& c : cases) {
    // Each pass starts from an empty scene, without the camera of the pass before.
    Runtime::Shutdown();
    Screen::SetSize(c.w, c.h);
    Object& o = Scene::Create("cam");
    o.transform.SetPosition(c.camPos);
    auto& cam = o.Add<Camera>();
    cam.orthographicSize = c.size;
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    // The camera's size is half the visible height, and the width follows from the screen's shape.
    // At 720x1280 and size 5 the half width is 5 * 720 / 1280 = 2.8125.
    float halfW = c.size * static_cast<float>(c.w) / static_cast<float>(c.h);

    ExpectNear(cam.ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f}), c.camPos, what + " centre");
    ExpectNear(cam.ScreenToWorldPoint({0, 0}), c.camPos - Vec2{halfW, c.size}, what + " lower-left");
    ExpectNear(cam.ScreenToWorldPoint({float(c.w), float(c.h)}), c.camPos + Vec2{halfW, c.size},
               what + " upper-right");
    // An off-centre point with different x and y, so a swapped axis or a lost camera offset would
    // show.
    Vec2 p = c.camPos + Vec2{1.25f, -0.75f};
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, what + " round trip");
    Rect r = cam.WorldRect();
    ExpectNear({r.x, r.y}, c.camPos - Vec2{halfW, c.size}, what + " rect corner");
    ExpectNear({r.width, r.height}, Vec2{2 * halfW, 2 * c.size}, what + " rect size");
  }
}

// With no tagged camera usable the first one created is chosen, and with none usable at all the
// answer is null. Disabling the camera and deactivating its object both take it out of the choice.
TEST_F(PhysicsTest, MainCameraPrefersTheEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto& plain = Scene::Create("a").Add<Camera>();
  auto& second = Scene::Create("b").Add<Camera>();
  EXPECT_EQ(Camera::main(), &plain);
  second.object().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
  second.SetEnabled(true);
  second.object().SetActive(false);
  EXPECT_EQ(Camera::main(), &plain);
  plain.object().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Made usable again first, so the null at the end can come only from its removal.
  second.object().SetActive(true);
  Scene::Destroy(second.object());
  Scene::FlushRemovals();
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(PhysicsTest, PointQueryFindsTheColliderUnderThePoint) {
  for (int x = 0; x < 3; ++x) Box("cell" + std::to_string(x), {static_cast<float>(x), 0});
  Object& round = Scene::Create("round");
  round.transform.SetPosition({0, 3});
  round.tag = "Chip";
  round.Add<CircleCollider2D>().radius = 0.5f;

  EXPECT_EQ(HitName({0.1f, 0.2f}), "cell0");
  EXPECT_EQ(HitName({2.4f, -0.4f}), "cell2");
  EXPECT_EQ(HitName({5, 0}), "none");
  EXPECT_EQ(HitName({0.45f, 3}), "round");
  // The point lies 0.4 right of and 0.4 above the centre, about 0.57 away, which is more than the
  // radius of 0.5.
  EXPECT_EQ(HitName({0.4f, 3.4f}), "none");  // inside the circle's box, outside the circle
  RaycastHit2D hit = Physics2D::OverlapPoint({0, 3});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.tag, "Chip");
  EXPECT_EQ(hit.point, (Vec2{0, 3}));
}

// The disabled and the inactive box were both created after the child and cover the same point, so
// either would win the tie if it still counted. The child's own flag is never changed:
// deactivating the parent is enough to hide it.
TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
  Object& parent = Scene::Create("parent");
  Object& child = Scene::Create("child", &parent);
  child.Add<BoxCollider2D>();
  auto& disabled = Box("disabled", {0, 0});
  disabled.SetEnabled(false);
  auto& inactive = Box("inactive", {0, 0});
  inactive.object().SetActive(false);

  EXPECT_EQ(HitName({0, 0}), "child");
  parent.SetActive(false);
  EXPECT_EQ(HitName({0, 0}), "none");
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(PhysicsTest, OverlapsGoToTheHighestLayerThenTheLastCreated) {
  auto& low = Box("low", {0, 0}, {4, 4});
  auto& high = Box("high", {0, 0}, {2, 2});
  auto& later = Box("later", {0, 0}, {2, 2});
  EXPECT_EQ(HitName({0, 0}), "later");
  high.layerOrder = 1;
  EXPECT_EQ(HitName({0, 0}), "high");
  // Only low reaches this far: it extends 2 from the centre, the other two just 1.
  EXPECT_EQ(HitName({1.5f, 1.5f}), "low");
  // The full list is ordered front to back by the same rule, so its first entry is what a single
  // query returns.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{&high, &later, &low}));
}

TEST_F(PhysicsTest, ShapesFollowRotationScaleAndOffset) {
  auto& box = Box("box", {10, 0}, {2, 1});
  box.transform().localRotation = 90;  // now 1 wide, 2 high
  EXPECT_EQ(HitName({10, 0.9f}), "box");
  EXPECT_EQ(HitName({10.9f, 0}), "none");
  // The box now covers x 4.5 to 5.5 and y -1 to 1, which are also the bounds checked at the end.
  box.offset = {0, 5};  // local y: world -x after the turn
  EXPECT_EQ(HitName({5, 0}), "box");

  Object& circle = Scene::Create("circle");
  circle.transform.localScale = {3, 1};
  circle.Add<CircleCollider2D>().radius = 1;
  // The radius of 1 grows by the larger factor to 3 and the shape stays round. Scaled by y alone,
  // the circle would end at 1 and miss this point.
  EXPECT_EQ(HitName({0, 2.9f}), "circle");  // the larger scale factor
  Rect b = circle.Get<CircleCollider2D>()->bounds();
  EXPECT_EQ(b, (Rect{-3, -3, 6, 6}));
  Rect rb = box.bounds();
  EXPECT_NEAR(rb.x, 4.5f, 1e-4f);
  EXPECT_NEAR(rb.width, 1, 1e-4f);
  EXPECT_NEAR(rb.height, 2, 1e-4f);
}

TEST_F(PhysicsTest, RayHitsTheNearestColliderWithinItsReach) {
  Box("far", {6, 0});
  Box("near", {3, 0});
  Object& c = Scene::Create("ring");
  c.transform.SetPosition({0, 4});
  c.Add<CircleCollider2D>().radius = 1;

  // The direction is normalised: the near box begins at 3 - 0.5 = 2.5, and that is the distance
  // although the vector has length 2. A reach of 2.4 therefore falls just short.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  ExpectNear(hit.point, {2.5f, 0}, "box entry");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

  hit = Physics2D::Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "ring");
  // The ring's centre is 4 away and its radius is 1, so the ray enters at 3.
  EXPECT_NEAR(hit.distance, 3, 1e-5f);

  // A ray that starts inside a collider hits it at distance 0 instead of finding its far side or
  // the next box.
  hit = Physics2D::Raycast({3, 0.2f}, {1, 0});  // starts inside
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "near");
  EXPECT_EQ(hit.distance, 0);
}

// Expects 720 by 1280 without setting it, so a size set by an earlier test in the same process
// must not outlast that test's TearDown.
TEST_F(PhysicsTest, ScreenReportsSizeOrientationAndRequests) {
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
  // Sizes below 1 are raised to 1, which keeps ratios such as width over height defined.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);

  ResolutionRequest req;
  EXPECT_FALSE(Screen::TakeResolutionRequest(req));
  Screen::SetResolution(1024, 768, true);
  EXPECT_EQ(Screen::width(), 1);  // only a request until the platform applies it
  // Taking a request also clears it, so the second attempt below finds none.
  ASSERT_TRUE(Screen::TakeResolutionRequest(req));
  EXPECT_EQ(req.width, 1024);
  EXPECT_TRUE(req.fullscreen);
  EXPECT_FALSE(Screen::TakeResolutionRequest(req));
}

TEST_F(PhysicsTest, CollidersAndCamerasAreAuthoredByName) {
  RegisterInput();
  struct Case {
    const char* type;
    const char* fields;
  };
  const Case cases[] = {
      {"BoxCollider2D", R"({"size": [2, 3], "offset": [0.5, 0], "layerOrder": 2})"},
      {"CircleCollider2D", R"({"radius": 1.5, "offset": [0, 1]})"},
      {"Camera", R"({"orthographicSize": 7, "backgroundColor": "#ff0000"})"},
  };
  for (const Case& c : cases) {
    const ComponentType* type = ComponentType::Find(c.type);
    ASSERT_TRUE(type && type->creatable()) << c.type;
    // Named after its type, so the checks after the loop can find it again.
    Object& o = Scene::Create(c.type);
    Component& added = type->AddTo(o);
    FieldReader reader(std::string(c.type) + ".json", nullptr);
    FieldValues values;
    // Reading fills values without touching the component; the loop below then applies them one by
    // one.
    ASSERT_TRUE(reader.ReadFields(Json::parse(c.fields), type->fields(), values, c.type)) << reader.error();
    Object* objects[] = {&o};
    for (const auto& v : values) v->Apply(&added, InstanceLinks(objects));
  }
  auto* box = Scene::Find("BoxCollider2D")->Get<BoxCollider2D>();
  EXPECT_EQ(box->size, (Vec2{2, 3}));
  EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
  EXPECT_EQ(box->layerOrder, 2);
  EXPECT_EQ(Scene::Find("CircleCollider2D")->Get<CircleCollider2D>()->radius, 1.5f);
  auto* cam = Scene::Find("Camera")->Get<Camera>();
  EXPECT_EQ(cam->orthographicSize, 7);
  // A colour written without alpha comes out opaque.
  EXPECT_EQ(cam->backgroundColor, (Color{1, 0, 0, 1}));
  // The shared base type must be registered, as the result of Find is used directly, but it cannot
  // be added to an object by itself.
  EXPECT_FALSE(ComponentType::Find("Collider2D")->creatable());
}

}  // namespace
