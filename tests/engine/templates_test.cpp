/*
 * Turns small JSON templates and scenes into live objects and checks the result. RegisterTestTypes
 * makes the C++ types here known by name, the resource root says which folder is read, and
 * Instantiate or a scene load then builds objects from the parsed text. Bad content has to give
 * one error line and leave the scene as it was. The registered types, the resource root and the
 * scene are shared by the whole process, so the fixture sets them up before a test and shuts the
 * runtime down after it. The last tests call the JSON and template parsers directly, without that
 * fixture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The error for an unknown name lists the registered names in this order: "expected one of Slow,
// Fast".
enum class Mode { Slow, Fast };
// A plain record rather than a component: in JSON each element of "tracks" is an object with these
// keys. A bad key value is reported with its list index, as in tracks[0].sound.
struct Track {
  std::string name;
  SoundRef sound;
};

// Records what it saw when it woke, to show that fields and references come first.
struct Probe : Component {
  float speed = 0;
  Ref<Object> target;
  // Starts at -1 so the failures can be told apart: -1 means Awake never ran, 0 means it ran
  // before the field was set, and the template's 7 is right.
  float speedAtAwake = -1;
  bool targetAtAwake = false;
  // A count rather than a flag, so waking twice fails a test as surely as not waking.
  int awakes = 0;
  void Awake() override {
    ++awakes;
    speedAtAwake = speed;
    targetAtAwake = static_cast<bool>(target);
  }
};

// Holds the value kinds a template can set, so AllFields can cover them in one object. A new kind
// needs a member here, a line in RegisterTestTypes, a value in the fixture and a check in
// SetsFieldsOfEveryValueType.
struct Mover : Component {
  bool flag = false;
  int count = 0;
  float speed = 0;
  double weight = 0;
  std::string label;
  Vec2 offset;
  Color tint, fill;
  Mode mode = Mode::Slow;
  SpriteRef sprite;
  SoundRef sound;
  ClipRef clip;
  TemplateRef spawn;
  // Written in JSON as object paths such as "A/Nope", and bound anew for each instance.
  Ref<Object> target, hub, root;
  Ref<Probe> probe;
  std::vector<Ref<Object>> points;
  std::vector<int> steps;
  std::vector<bool> flags;
  std::vector<Track> tracks;
  std::string text;
  // The brackets prove that the loader called the setter: a direct write to text would leave them
  // out.
  void SetText(const std::string& t) { text = "[" + t + "]"; }
};

// Registered although it cannot be constructed, so that "cannot be added" is tested apart from
// "unknown component type".
struct AbstractThing : Component {
  virtual void Act() = 0;
};

// Runs from SetUp, so one process registers the same names again for each fixture test;
// registration has to put up with that.
void RegisterTestTypes() {
  RegisterEnum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
  RegisterRecord<Track>().Field("name", &Track::name).Field("sound", &Track::sound);
  ComponentType::Register<Probe>("TplProbe").Field("speed", &Probe::speed).Field("target", &Probe::target);
  ComponentType::Register<AbstractThing>("TplAbstract");
  // This string, not the C++ name, is what a template writes as "type" and what the error lines
  // quote. The field strings are likewise the JSON keys.
  ComponentType::Register<Mover>("TplMover")
      .Field("flag", &Mover::flag)
      .Field("count", &Mover::count)
      .Field("speed", &Mover::speed)
      .Field("weight", &Mover::weight)
      .Field("label", &Mover::label)
      .Field("offset", &Mover::offset)
      .Field("tint", &Mover::tint)
      .Field("fill", &Mover::fill)
      .Field("mode", &Mover::mode)
      .Field("sprite", &Mover::sprite)
      .Field("sound", &Mover::sound)
      .Field("clip", &Mover::clip)
      .Field("spawn", &Mover::spawn)
      .Field("target", &Mover::target)
      .Field("hub", &Mover::hub)
      .Field("root", &Mover::root)
      .Field("probe", &Mover::probe)
      .Field("points", &Mover::points)
      .Field("steps", &Mover::steps)
      .Field("flags", &Mover::flags)
      .Field("tracks", &Mover::tracks)
      .Setter("text", &Mover::SetText);
}

// CHIPFALL_TEST_DATA has to come from the build as a string; there is no fallback here.
const std::string kFixture = std::string(CHIPFALL_TEST_DATA) + "/tpl_content";

// A content folder of its own for one test, removed afterwards.
class TempContent {
 public:
  // Gives the folder one real sprite and one sound, so a case such as sprite "nope" fails on the
  // name and not because there are no sprites at all. The sound is only four bytes, as these tests
  // look it up but never play it.
  TempContent() {
    Write("sprites/ok.svg", R"(<svg width="10" height="20"></svg>)");
    Write("sounds/pop.wav", "RIFF");
  }
  void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }
  std::string dir() const { return folder_.path().string(); }

 private:
  // Deleted with this object. A TempContent local to a test is gone before TearDown runs, so
  // nothing may load from the root after the test body ends.
  test_support::TempFolder folder_;
};

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    RegisterTemplates();
    // Needed before every test, since the one before may have left the root at a temporary folder
    // that no longer exists.
    Resources::SetRoot(kFixture);
  }
  void TearDown() override {
    // Scene objects are static state and would otherwise reach the next test;
    // BadOrMissingSceneLogsAndBuildsNothing, for one, counts on starting with none.
    Runtime::Shutdown();
  }
};

TEST_F(TemplatesTest, SetsFieldsOfEveryValueType) {
  Object* o = Resources::Instantiate("AllFields");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->tag, "Everything");
  EXPECT_FLOAT_EQ(o->transform.localRotation, 90);
  Mover& m = *o->Get<Mover>();
  EXPECT_TRUE(m.flag);
  EXPECT_EQ(m.count, -3);
  EXPECT_FLOAT_EQ(m.speed, 2.5f);
  EXPECT_DOUBLE_EQ(m.weight, 0.125);
  EXPECT_EQ(m.label, "hello");
  EXPECT_EQ(m.offset, (Vec2{1.5f, -2}));
  EXPECT_FLOAT_EQ(m.tint.r, 1);
  EXPECT_FLOAT_EQ(m.tint.g, 0);
  // 128 / 255 is about 0.502, not 0.5: the alpha is one byte scaled to the range 0 to 1. The
  // tolerance allows for float rounding.
  EXPECT_NEAR(m.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(m.fill, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(m.mode, Mode::Fast);
  EXPECT_EQ(m.sprite.name, "chip_red");
  EXPECT_EQ(m.sound.name, "pop");
  EXPECT_EQ(m.clip.name, "blink");
  EXPECT_EQ(m.spawn.name, "Wheel");
  Object* child = o->transform.Find("Child");
  EXPECT_EQ(m.target.get(), child);
  ASSERT_EQ(m.points.size(), 3u);
  EXPECT_EQ(m.points[0].get(), child);
  EXPECT_EQ(m.points[1].get(), o);
  // An empty entry keeps its place in the list, so the size is still 3 and later indexes do not
  // shift.
  EXPECT_FALSE(m.points[2]);
  EXPECT_EQ(m.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.flags, (std::vector<bool>{true, false}));
  ASSERT_EQ(m.tracks.size(), 2u);
  EXPECT_EQ(m.tracks[0].name, "theme");
  EXPECT_EQ(m.tracks[0].sound.name, "pop");
  EXPECT_EQ(m.tracks[1].name, "quiet");
  EXPECT_FALSE(m.tracks[1].sound);
  EXPECT_EQ(m.text, "[set through a setter]");
  Probe& disabled = *o->Get<Probe>();
  // The component is still added and found when disabled; only its enabled state differs.
  EXPECT_FALSE(disabled.enabled());
}

TEST_F(TemplatesTest, BuildsChildrenAndSubTemplatesWithOverrides) {
  Object* car = Resources::Instantiate("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform.position(), (Vec2{1, 2}));
  std::vector<std::string> names;
  for (Object* c : car->transform.children()) names.push_back(c->name);
  // Children keep a fixed order. "Front" is an included Wheel under a new name, while the last one
  // keeps the name from its own template.
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "Front", "Wheel"}));

  Object* front = car->transform.Find("Front");
  EXPECT_EQ(front->tag, "Wheel");  // kept from the included template
  EXPECT_EQ(front->transform.localPosition, (Vec2{2, 0}));
  EXPECT_EQ(front->transform.localScale, (Vec2{0.5f, 0.5f}));
  ASSERT_NE(front->transform.Find("Hub"), nullptr);
  EXPECT_FLOAT_EQ(front->Get<Probe>()->speed, 2);

  Object* back = car->transform.Find("Wheel");
  EXPECT_FALSE(back->activeSelf());
  EXPECT_EQ(back->Get<Probe>()->awakes, 0);  // inactive objects do not wake
  // Light is switched off by itself under an active Body, so the flag of a child must not spread
  // to its parent.
  EXPECT_FALSE(car->transform.Find("Body/Light")->activeSelf());
  EXPECT_TRUE(car->transform.Find("Body")->activeInHierarchy());
}

// Two cars come from the same template. If references were bound once for the template rather than
// once per instance, the second car would point into the first.
TEST_F(TemplatesTest, ReferencesPointIntoTheirOwnInstance) {
  Object* a = Resources::Instantiate("Car");
  Object* b = Resources::Instantiate("Car");
  ASSERT_TRUE(a && b);
  for (Object* car : {a, b}) {
    Mover& m = *car->Get<Mover>();
    EXPECT_EQ(m.target.get(), car->transform.Find("Body/Light"));
    // The path goes through "Front", the name given by the including template, and on to a child
    // that only the included one defines.
    EXPECT_EQ(m.hub.get(), car->transform.Find("Front/Hub"));
    EXPECT_EQ(m.root.get(), car);
    // The field is a Ref to a component, so the path names an object and the loader picks the
    // Probe on it. An object without one is an error, as a row in kBadCases shows.
    EXPECT_EQ(m.probe.get(), car->transform.Find("Front")->Get<Probe>());
  }
  EXPECT_NE(a->Get<Mover>()->target.get(), b->Get<Mover>()->target.get());
}

// The target is a child listed after the component that refers to it. Awake can see it only if the
// whole tree is built and its references bound before any component wakes.
TEST_F(TemplatesTest, AwakeSeesFieldsAndReferences) {
  TempContent content;
  // The root is set before Watcher.json is written, so this also relies on SetRoot not fixing the
  // list of files at once.
  Resources::SetRoot(content.dir());
  content.Write("templates/Watcher.json",
                R"({"name": "W", "components": [{"type": "TplProbe", "speed": 7, "target": "Eye"}],
                    "children": [{"name": "Eye"}]})");
  Object* w = Resources::Instantiate("Watcher");
  ASSERT_NE(w, nullptr);
  Probe& p = *w->Get<Probe>();
  EXPECT_EQ(p.awakes, 1);
  EXPECT_FLOAT_EQ(p.speedAtAwake, 7);
  EXPECT_TRUE(p.targetAtAwake);
}

TEST_F(TemplatesTest, InstantiatesUnderAParentAndStaysInactiveUnderAnInactiveOne) {
  Object& holder = Scene::Create("Holder");
  Object* wheel = Resources::Instantiate("Wheel", &holder);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->transform.parent(), &holder);
  EXPECT_EQ(wheel->Get<Probe>()->awakes, 1);

  holder.SetActive(false);
  Object* sleeping = Resources::Instantiate("Wheel", &holder);
  // The object's own flag is on; it sleeps only because its parent is inactive. Waking therefore
  // has to follow the whole chain of parents, and switching the holder on wakes it once.
  EXPECT_TRUE(sleeping->activeSelf());
  EXPECT_EQ(sleeping->Get<Probe>()->awakes, 0);
  holder.SetActive(true);
  EXPECT_EQ(sleeping->Get<Probe>()->awakes, 1);
}

TEST_F(TemplatesTest, PagesAreTemplatesToo) {
  EXPECT_TRUE(Resources::TemplateExists("Menu"));
  // Only pages are listed here: AllFields, Car and Wheel are templates too but do not appear.
  EXPECT_EQ(Resources::PageNames(), (std::vector<std::string>{"Menu"}));
  EXPECT_NE(Resources::Instantiate("Menu"), nullptr);
}

// One broken template and the error it must give. The text in what also becomes the test's name,
// so two rows must not differ only in case, spaces or punctuation.
struct BadCase {
  const char* what;
  // Keyed by file name without ".json". A "Bad" entry is required, because that is the one
  // instantiated; the others are there to be included by it.
  std::map<std::string, std::string> files;  // under templates/
  const char* expected;                      // a fragment of the one error line
};

// Error paths start at $, the top of the file, and count list items from 0. Several rows put good
// parts before the bad one, so a loader that builds as it reads would leave objects behind. The
// last row expects 3:10, line and column counted from 1: on the third line two spaces, "tag" in
// quotes, a colon and a space fill columns 1 to 9, so oops starts at 10.
const BadCase kBadCases[] = {
    {"unknown component type",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplProbe"}, {"type": "Nope"}]})"}},
     "Bad.json: $.components[1].type: unknown component type \"Nope\""},
    {"abstract component type",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplAbstract"}]})"}},
     "$.components[0].type: component type \"TplAbstract\" cannot be added"},
    {"component without a type", {{"Bad", R"({"name": "X", "components": [{"speed": 1}]})"}},
     "$.components[0]: a component needs a \"type\""},
    {"unknown field", {{"Bad", R"({"name": "X", "components": [{"type": "TplProbe", "sped": 1}]})"}},
     "$.components[0].sped: TplProbe has no field \"sped\""},
    {"wrong type", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "speed": "fast"}]})"}},
     "Bad.json: $.components[0].speed: expected a number, got \"fast\""},
    {"integer with a fraction", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "count": 1.5}]})"}},
     "$.components[0].count: expected an integer, got 1.5"},
    {"enabled not a bool", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "enabled": 1}]})"}},
     "$.components[0].enabled: expected true or false, got 1"},
    {"unknown enum name", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "mode": "Medium"}]})"}},
     "$.components[0].mode: expected one of Slow, Fast, got \"Medium\""},
    {"bad colour", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "tint": "#12345g"}]})"}},
     "$.components[0].tint: expected a colour"},
    {"short vector", {{"Bad", R"({"name": "X", "position": [1]})"}}, "$.position: expected [x, y], got an array"},
    {"unknown sprite", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "sprite": "nope"}]})"}},
     "$.components[0].sprite: no sprite named \"nope\""},
    {"unknown sound", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "sound": "bang"}]})"}},
     "$.components[0].sound: no sound named \"bang\""},
    {"unknown clip", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "clip": "wave"}]})"}},
     "$.components[0].clip: no clip named \"wave\""},
    {"unknown template name in a field",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "spawn": "Ghost"}]})"}},
     "$.components[0].spawn: no template named \"Ghost\""},
    {"bad list element", {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "steps": [1, "two"]}]})"}},
     "$.components[0].steps[1]: expected an integer, got \"two\""},
    {"bad record field",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "tracks": [{"name": "a", "sound": "hum"}]}]})"}},
     "$.components[0].tracks[0].sound: no sound named \"hum\""},
    {"bad object path",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "target": "A/Nope"}], "children": [{"name": "A"}]})"}},
     "$.components[0].target: bad object path \"A/Nope\": no child \"Nope\" under \"A\""},
    {"path to an object without the component",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplMover", "probe": "A"}], "children": [{"name": "A"}]})"}},
     "$.components[0].probe: object \"A\" has no TplProbe component"},
    {"error deep in a child, after good objects",
     {{"Bad", R"({"name": "X", "components": [{"type": "TplProbe"}],
                 "children": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "components": [{"type": "TplProbe", "speed": []}]}]}]})"}},
     "$.children[1].children[0].components[0].speed: expected a number, got an array"},
    {"missing name", {{"Bad", R"({"name": "X", "children": [{"tag": "t"}]})"}}, "$.children[0]: an object needs a \"name\""},
    {"unknown key", {{"Bad", R"({"name": "X", "colour": "red"})"}}, "$.colour: unknown key"},
    {"not an object", {{"Bad", R"([1, 2])"}}, "Bad.json: $: expected an object, got an array"},
    {"children not a list", {{"Bad", R"({"name": "X", "children": {"name": "Y"}})"}}, "$.children: expected an array"},
    {"template includes itself", {{"Bad", R"({"name": "X", "children": [{"template": "Bad"}]})"}},
     "$.children[0].template: template \"Bad\" includes itself: Bad -> Bad"},
    {"include cycle through another template",
     {{"Bad", R"({"name": "X", "children": [{"template": "Other"}]})"},
      {"Other", R"({"name": "O", "children": [{"name": "Deep", "children": [{"template": "Bad"}]}]})"}},
     "template \"Bad\" includes itself: Bad -> Other -> Bad"},
    {"unknown included template", {{"Bad", R"({"name": "X", "children": [{"template": "Ghost"}]})"}},
     "$.children[0].template: no template named \"Ghost\""},
    {"broken included template",
     {{"Bad", R"({"name": "X", "children": [{"template": "Sub"}]})"},
      {"Sub", R"({"name": "S", "components": [{"type": "TplProbe", "speed": "x"}]})"}},
     "Bad.json: $.children[0].template: in template \"Sub\": "},
    {"children on a template instance",
     {{"Bad", R"({"name": "X", "children": [{"template": "Sub", "children": []}]})"}, {"Sub", R"({"name": "S"})"}},
     "$.children[0].children: not allowed on a template instance"},
    {"objects nested absurdly deep", {{"Bad", [] {
       // Builds 300 objects inside one another with a leaf in the middle, then closes each list
       // and object. The JSON itself is well formed, so only the depth limit of 200 can reject it.
       std::string text;
       for (int i = 0; i < 300; ++i) text += R"({"name": "N", "children": [)";
       text += R"({"name": "Leaf"})";
       for (int i = 0; i < 300; ++i) text += "]}";
       return text;
     }()}},
     "nested more than 200 deep"},
    {"malformed JSON", {{"Bad", "{\n  \"name\": \"X\",\n  \"tag\": oops\n}"}}, "Bad.json:3:10: malformed JSON"},
};

class BadTemplateFile : public TemplatesTest, public ::testing::WithParamInterface<BadCase> {};

// Loading is all or nothing: whatever is wrong, the caller gets null, the log gets one line, and
// the counts of objects, roots and handles do not move.
TEST_P(BadTemplateFile, GivesOneLineNamingThePathAndMakesNothing) {
  const BadCase& c = GetParam();
  TempContent content;
  for (const auto& [name, text] : c.files) content.Write("templates/" + name + ".json", text);
  Resources::SetRoot(content.dir());
  // With an object already there the counts start above zero, so a failure that emptied the scene
  // would show as well as one that left something behind.
  Scene::Create("Bystander");
  size_t objects = Scene::objectCount();
  size_t roots = Scene::roots().size();
  // Counted apart from the objects, to catch one that was destroyed without giving its handle
  // back.
  size_t handles = HandleTable::LiveCount();

  Log::Capture log;
  EXPECT_EQ(Resources::Instantiate("Bad"), nullptr);
  // Has to be an ASSERT: the lines below read lines()[0], which does not exist if nothing was
  // logged.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(c.expected), std::string::npos) << c.what << "\n  got: " << log.lines()[0];
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
  EXPECT_EQ(Scene::objectCount(), objects);
  EXPECT_EQ(Scene::roots().size(), roots);
  EXPECT_EQ(HandleTable::LiveCount(), handles);
}

// GoogleTest finds this by argument type and prints the short text instead of its own dump of the
// struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// GoogleTest wants unique test names without spaces or punctuation, so the row's text is joined
// into words: "bad colour" becomes BadColour, and "error deep in a child, after good objects"
// becomes ErrorDeepInAChildAfterGoodObjects.
INSTANTIATE_TEST_SUITE_P(Cases, BadTemplateFile, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& row) {
                           std::string name;
                           bool upper = true;
                           for (const char* p = row.param.what; *p; ++p) {
                             // The cast matters: isalnum is undefined for negative values, which a
                             // plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(*p))) {
                               upper = true;
                             } else {
                               name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                               upper = false;
                             }
                           }
                           return name;
                         });

TEST_F(TemplatesTest, ParsedTemplateIsKeptAndRebuiltAfterTheRootChanges) {
  auto first = Templates::Get("Car");
  ASSERT_TRUE(first);
  // Compares the pointers, not the contents: a second parse would give an equal template at
  // another address.
  EXPECT_EQ(*Templates::Get("Car"), *first);
  // The wheel template counts twice, so includes are already expanded in the parsed form and not
  // left for Instantiate.
  EXPECT_EQ((*first)->objectCount(), 7u);  // Car, Body, Light, two wheels with their hubs

  TempContent content;
  // The file is still Car but the object in it is Van. This shows that lookup goes by file name,
  // and that a template kept from the old root would be noticed.
  content.Write("templates/Car.json", R"({"name": "Van"})");
  Resources::SetRoot(content.dir());
  auto other = Templates::Get("Car");
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)->name(), "Van");
}

TEST_F(TemplatesTest, SceneLoadReplacesThePreviousObjects) {
  Scene::Load("Empty");
  // Load is checked only after a frame has run; LoadNow, used further down, gives its result
  // straight away.
  Runtime::Frame(1 / 60.0f);
  ASSERT_EQ(Scene::roots().size(), 1u);
  Object* only = Scene::roots()[0];
  EXPECT_EQ(only->name, "Only");
  // A Ref can tell that its object is gone. The raw pointer only dangles once the next scene is
  // in, so it must not be used after that.
  Ref<Object> before(only);

  Scene::Load("Garage");
  Runtime::Frame(1 / 60.0f);
  EXPECT_FALSE(before);
  std::vector<std::string> names;
  for (Object* r : Scene::roots()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Lamp", "RedCar", "Driver"}));
  EXPECT_EQ(Scene::activeName(), "Garage");

  // References between top-level objects of a scene, and into an included template.
  Mover& driver = *Scene::Find("Driver")->Get<Mover>();
  // In a scene a path may start at any top-level object, here a car built from an included
  // template.
  EXPECT_EQ(driver.target.get(), Scene::Find("RedCar/Body"));
  EXPECT_EQ(driver.probe.get(), Scene::Find("Lamp")->Get<Probe>());
  EXPECT_EQ(Scene::Find("RedCar")->transform.position(), (Vec2{5, 0}));
}

TEST_F(TemplatesTest, BadOrMissingSceneLogsAndBuildsNothing) {
  Log::Capture log;
  EXPECT_FALSE(Scene::LoadNow("Broken"));
  EXPECT_TRUE(log.Contains("Broken.json: $.objects[1].components[0].speed: expected a number"));
  // The error is in objects[1], so the good objects[0] must not have been left in the scene.
  EXPECT_EQ(Scene::objectCount(), 0u);

  // Drops the first scene's line, so the next check can only match what the second load logs.
  log.Clear();
  EXPECT_FALSE(Scene::LoadNow("Nowhere"));
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(TemplatesTest, FailedLookupNamesTheTemplate) {
  Log::Capture log;
  EXPECT_EQ(Resources::Instantiate("Ghost"), nullptr);
  EXPECT_TRUE(log.Contains("no template named \"Ghost\""));
}

// ---- the content index ----

TEST_F(TemplatesTest, IndexesEveryKindByFileStemIncludingSubfolders) {
  EXPECT_TRUE(Resources::HasSprite("chip_red"));
  EXPECT_TRUE(Resources::HasSprite("button_wide"));
  // The name is the file stem alone; a subfolder is searched but never becomes part of the name.
  EXPECT_FALSE(Resources::HasSprite("ui/button_wide"));
  EXPECT_TRUE(Resources::HasSound("pop"));
  EXPECT_TRUE(Resources::HasClip("blink"));
  EXPECT_TRUE(Resources::HasScene("Garage"));
  // Each kind has its own names: Car exists, but as a template.
  EXPECT_FALSE(Resources::HasScene("Car"));
  EXPECT_EQ(Resources::Names(ResourceKind::Template), (std::vector<std::string>{"AllFields", "Car", "Menu", "Wheel"}));
  EXPECT_NE(Resources::SoundPath("pop").find("sounds/pop.wav"), std::string::npos);
  // An unknown name gives an empty path, so callers have to check for that before opening it.
  EXPECT_EQ(Resources::ClipPath("nope"), "");
  EXPECT_TRUE(Resources::problems().empty());
}

// Size is pixels divided by 100: 80 by 60 pixels gives 0.8 by 0.6 units, and a viewBox of 250 by
// 120 gives 2.5 by 1.2.
TEST_F(TemplatesTest, SpriteSizeComesFromTheFileAtAHundredPixelsAUnit) {
  const SpriteInfo* chip = Resources::Sprite("chip_red");  // width/height win over viewBox
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->pixels, (Vec2{80, 60}));
  EXPECT_EQ(chip->size, (Vec2{0.8f, 0.6f}));
  const SpriteInfo* button = Resources::Sprite("button_wide");  // viewBox only
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size, (Vec2{2.5f, 1.2f}));
  EXPECT_EQ(Resources::Sprite("nope"), nullptr);

  TempContent content;
  // 3 × 2 pixels: signature, IHDR length and tag, then width and height big-endian.
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
  // The length is passed because the data contains zero bytes; as a C string it would end after
  // the first 8. There is no picture data after the header, so the size has to come from the
  // header alone.
  content.Write("sprites/tiny.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  // 72 points and 1 inch are the same length, 96 pixels at the CSS rate of 96 to the inch. The two
  // attributes also differ in quote style and come height first.
  content.Write("sprites/points.svg", R"(<svg height="72pt" width='1in'/>)");
  content.Write("sprites/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
  Resources::SetRoot(content.dir());
  ASSERT_NE(Resources::Sprite("tiny"), nullptr);
  EXPECT_EQ(Resources::Sprite("tiny")->pixels, (Vec2{3, 2}));
  ASSERT_NE(Resources::Sprite("points"), nullptr);
  EXPECT_EQ(Resources::Sprite("points")->pixels, (Vec2{96, 96}));
  Log::Capture log;
  // A file whose size cannot be read gives null like an unknown name; the log line is what tells
  // the two apart.
  EXPECT_EQ(Resources::Sprite("sizeless"), nullptr);
  EXPECT_TRUE(log.Contains("sizeless.svg: cannot read the picture's size"));
}

TEST_F(TemplatesTest, DuplicateNameIsReportedWithBothFiles) {
  TempContent content;
  content.Write("sprites/chips/gem.svg", R"(<svg width="1" height="1"/>)");
  // Only names are compared while indexing, so the content need not be a real picture. The clash
  // is on the stem "gem", across folders and file extensions.
  content.Write("sprites/gem.png", "not really a png");
  Resources::SetRoot(content.dir());
  // Starts after SetRoot and must still catch the line, so the folder has to be indexed on the
  // first lookup and not in SetRoot.
  Log::Capture log;
  // A clash is reported but does not remove the name: one of the two files still serves it.
  EXPECT_TRUE(Resources::HasSprite("gem"));
  ASSERT_EQ(Resources::problems().size(), 1u);
  const std::string& line = Resources::problems()[0];
  EXPECT_NE(line.find("\"gem\""), std::string::npos);
  EXPECT_NE(line.find("sprites/chips/gem.svg"), std::string::npos) << line;
  EXPECT_NE(line.find("sprites/gem.png"), std::string::npos) << line;
  EXPECT_TRUE(log.Contains(line));
}

TEST(Json, MalformedFileNamesLineAndColumn) {
  auto bad = ParseJson("{\"a\": [1,\n 2,,]}", "level.json");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().rfind("level.json:2:4: malformed JSON", 0), 0u) << bad.error();
  auto missing = LoadJsonFile("/nonexistent/x.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/x.json"), std::string::npos);
}

TEST(Json, TemplateErrorsStayOnOneLineWhateverTheKeysHold) {
  // In these raw strings \n is two characters, which the JSON parser turns into a real line break
  // inside a key or type name. The error has to escape it again to stay on one line.
  for (const char* text : {R"({"name": "A", "\nx": 1})", R"({"name": "A", "components": [{"type": "Sprite\nRenderer"}]})",
                           R"({"name": "A", "children": [{"name": "B", "ta\tg\r\n": 1}]})"}) {
    Result<Json> json = ParseJson(text, "a.json");
    ASSERT_TRUE(json) << text;
    auto parsed = Templates::ParseTemplate(*json, "a.json");
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().find_first_of("\n\r\t"), std::string::npos) << parsed.error();
    // Looks for a backslash followed by n. Each of the three texts contains a line break, so the
    // check holds for all of them.
    EXPECT_NE(parsed.error().find("\\n"), std::string::npos) << "shown escaped: " << parsed.error();
  }
}

TEST(Json, NumberBeyondADoubleIsAnErrorLine) {
  // A double ends near 1.8e308, so both numbers are out of range. They must be refused, not turned
  // into infinity, whatever the sign or the case of the exponent letter.
  for (const char* text : {"{\"scale\": 1e999}", "[-9E400]"}) {
    Result<Json> bad = ParseJson(text, "chip.json");
    ASSERT_FALSE(bad) << text;
    EXPECT_EQ(bad.error().rfind("chip.json: malformed JSON: number overflow", 0), 0u) << bad.error();
  }
}

}  // namespace
