/*
 * Turns JSON object trees into parsed templates and stamps live objects out of them. Parsing takes
 * two passes: the first records objects and component types, the second reads component fields,
 * whose paths may name objects met later. Objects carry flat indices, and an included template
 * fills one contiguous range of them, so building it only needs the object array shifted to the
 * start of that range. Named results are cached, and a chain of the names being loaded stops
 * include loops. Instantiating creates objects with the top ones switched off, applies fields,
 * then activates.
 */
#include "engine/templates.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/component_registry.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

namespace {
struct ComponentEntry {
  const ComponentType* type = nullptr;
  bool enabled = true;
  // Empty until the second parsing pass; afterwards the same values are applied to every instance.
  FieldValues values;
};

// One authored object, or an instance of another template standing in its place.
struct Node {
  // Not the position in Parsed::nodes: an include is one Node but takes an index for each object
  // it brings. After a root (0) and an include of three objects (1 to 3), the next sibling has
  // flat 4 yet sits at nodes[2].
  int flat = 0;     // index among the objects of one instance
  int parent = -1;  // flat index of the parent inside this template; -1 at the top
  std::string name;
  // From here to scale, unset means "leave as is"; on an include that keeps what the included
  // template gave its own root.
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec2> position;
  std::optional<float> rotation;
  std::optional<Vec2> scale;
  std::vector<ComponentEntry> components;
  // Set only for an include, whose components stay empty. Sharing ownership keeps the included
  // template alive after the cache is cleared.
  std::shared_ptr<const Template> include;
};

// What paths are checked against: every object of an instance, included ones too.
struct FlatNode {
  std::string name;
  int parent = -1;
  std::vector<const ComponentType*> components;
};

class FlatTree final : public ObjectPaths {
 public:
  std::vector<FlatNode> nodes;
  bool scene = false;

  // Starts at the root object, or above the top-level objects in a scene, and goes down one name
  // at a time. Empty parts and "." are skipped, so "A//B" equals "A/B" and "" means the root of a
  // template. On failure it returns -1 and fills why.
  int Resolve(std::string_view path, std::string& why) const override {
    int at = scene ? -1 : 0;
    std::string_view rest = path;
    while (!rest.empty()) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      int next = -1;
      // Among siblings of the same name the one authored first wins.
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent == at && nodes[i].name == part) {
          next = static_cast<int>(i);
          break;
        }
      if (next < 0) {
        why = at < 0 ? "no top-level object \"" + std::string(part) + "\""
                     : "no child \"" + std::string(part) + "\" under \"" + NodePath(at) + "\"";
        return -1;
      }
      at = next;
    }
    // Only a scene gets here with -1, when the path held no name at all.
    if (at < 0) why = "a scene path starts with a top-level object's name";
    return at;
  }

  const std::vector<const ComponentType*>& ComponentsOn(int node) const override {
    return nodes[static_cast<size_t>(node)].components;
  }

  // Climbs from the node to the top, putting each name in front. With a template root Chip, a
  // child Icon and its child Glow, the result is "Icon/Glow", which Resolve accepts again.
  std::string NodePath(int node) const override {
    std::string path;
    for (int at = node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
      if (!scene && nodes[static_cast<size_t>(at)].parent < 0) break;  // the root is "."
      path = nodes[static_cast<size_t>(at)].name + (path.empty() ? "" : "/" + path);
    }
    return path.empty() ? "." : path;
  }
};
}  // namespace

// nodes holds one entry per authored object or include, while tree holds one per object an
// instance will have.
struct Template::Parsed {
  std::string name;
  std::string file;
  bool scene = false;
  std::vector<Node> nodes;  // parents before children
  FlatTree tree;
};

Template::Template(std::unique_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
Template::~Template() = default;
const std::string& Template::name() const { return parsed_->name; }
const std::string& Template::file() const { return parsed_->file; }
size_t Template::objectCount() const { return parsed_->tree.nodes.size(); }

// ---- parsing ----

namespace {
using TemplatePtr = std::shared_ptr<const Template>;

// The std::less<> comparator allows a lookup by string_view without making a string. Two maps let
// a scene and a template share a name.
struct Cache {
  std::map<std::string, TemplatePtr, std::less<>> templates;
  std::map<std::string, TemplatePtr, std::less<>> scenes;
};
Cache& Cached() {
  static PerWorld<Cache> cache;
  return cache();
}

// Declared early because the calls form a ring: Include calls this, this calls Parse, and Parse
// runs a new Parser.
Result<TemplatePtr> LoadNamed(std::string_view name, std::vector<std::string>& chain);

// Reads one file into out. Tree must have run for every top-level object before Fields is called,
// and the JSON must outlive both, since pointers into it are kept in between. The first error
// stops the work and leaves out half filled.
class Parser {
 public:
  Parser(Template::Parsed& out, std::vector<std::string>& chain)
      : out_(out), chain_(chain), reader_(out.file, &out.tree) {}

  // Appends the object before descending to its children, which gives the parents-first order that
  // Build depends on. The top is depth 0, so depth 200 still passes and 201 fails; an included
  // file starts its own count.
  bool Tree(const Json& j, int parent, int depth = 0) {
    if (!j.is_object()) return reader_.Expected("an object", j);
    if (depth > kMaxDepth) return reader_.Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    // Checked before "name" is demanded, as an include may leave its name to the included root.
    if (auto it = j.find("template"); it != j.end()) return Include(j, *it, parent);

    Node node;
    node.flat = static_cast<int>(out_.tree.nodes.size());
    node.parent = parent;
    auto name = j.find("name");
    if (name == j.end()) return reader_.Fail("an object needs a \"name\"");
    {
      FieldReader::Scope at(reader_, "name");
      if (!reader_.ReadString(*name, node.name)) return false;
    }
    if (!Placement(j, node, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}))
      return false;

    FlatNode flat{node.name, parent, {}};
    std::vector<const Json*> fieldSets;
    if (auto list = j.find("components"); list != j.end()) {
      FieldReader::Scope at(reader_, "components");
      size_t n = 0;
      if (!reader_.ReadArray(*list, n)) return false;
      for (size_t i = 0; i < n; ++i) {
        FieldReader::Scope item(reader_, i);
        const Json& c = (*list)[i];
        ComponentEntry entry;
        if (!ComponentHead(c, entry)) return false;
        flat.components.push_back(entry.type);
        node.components.push_back(std::move(entry));
        fieldSets.push_back(&c);
      }
    }
    // Nothing has joined the tree since node.flat was taken, so the entry pushed here lands at
    // exactly that index.
    size_t index = out_.nodes.size();
    out_.tree.nodes.push_back(std::move(flat));
    out_.nodes.push_back(std::move(node));
    // The path is saved without its first character; Fields starts a fresh reader from it, so late
    // errors still point at this object.
    pendingFields_.push_back({index, reader_.path().substr(1), std::move(fieldSets)});

    if (auto children = j.find("children"); children != j.end()) {
      FieldReader::Scope at(reader_, "children");
      size_t n = 0;
      if (!reader_.ReadArray(*children, n)) return false;
      // Copied out as a number, because the recursion below grows out_.nodes and could move the
      // node a reference points to.
      int self = out_.nodes[index].flat;
      for (size_t i = 0; i < n; ++i) {
        FieldReader::Scope item(reader_, i);
        if (!Tree((*children)[i], self, depth + 1)) return false;
      }
    }
    return true;
  }

  // Once every object is known, so that paths may point anywhere in the tree.
  bool Fields() {
    // json[i] and components[i] belong together: Tree filled both in the same loop.
    for (auto& pending : pendingFields_) {
      Node& node = out_.nodes[pending.node];
      for (size_t i = 0; i < pending.json.size(); ++i)
        if (!ReadComponentFields(*pending.json[i], node.components[i], pending.path + ".components[" + std::to_string(i) + "]"))
          return false;
    }
    return true;
  }

  FieldReader& reader() { return reader_; }

 private:
  static constexpr int kMaxDepth = 200;  // deeper is a broken file, not a design

  struct PendingFields {
    size_t node;
    std::string path;  // ".children[0]": where the object was read
    std::vector<const Json*> json;
  };

  // Refuses keys outside the allowed list, so a misspelt one fails the load. The wording depends
  // on node.include, which Include must therefore set before calling this.
  bool Placement(const Json& j, Node& node, const std::vector<std::string_view>& allowed) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::ranges::find(allowed, std::string_view(it.key())) == allowed.end()) {
        FieldReader::Scope at(reader_, it.key());
        return reader_.Fail(node.include ? "not allowed on a template instance" : "unknown key");
      }
    if (auto it = j.find("tag"); it != j.end()) {
      FieldReader::Scope at(reader_, "tag");
      std::string tag;
      if (!reader_.ReadString(*it, tag)) return false;
      node.tag = std::move(tag);
    }
    if (auto it = j.find("active"); it != j.end()) {
      FieldReader::Scope at(reader_, "active");
      bool active = true;
      if (!reader_.ReadBool(*it, active)) return false;
      node.active = active;
    }
    if (auto it = j.find("position"); it != j.end()) {
      FieldReader::Scope at(reader_, "position");
      Vec2 v;
      if (!FieldCodec<Vec2>::Read(*it, v, reader_)) return false;
      node.position = v;
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      FieldReader::Scope at(reader_, "rotation");
      float deg = 0;
      if (!FieldCodec<float>::Read(*it, deg, reader_)) return false;
      node.rotation = deg;
    }
    if (auto it = j.find("scale"); it != j.end()) {
      FieldReader::Scope at(reader_, "scale");
      Vec2 v{1, 1};
      // A single number scales both axes: 2 gives (2, 2).
      if (it->is_number()) {
        v.x = v.y = it->get<float>();
      } else if (!FieldCodec<Vec2>::Read(*it, v, reader_)) {
        return false;
      }
      node.scale = v;
    }
    return true;
  }

  // Reads the type alone. Types must be known for all objects before any field is read, because
  // the tree offers them to whoever checks a path. On success entry.type is not null.
  bool ComponentHead(const Json& c, ComponentEntry& entry) {
    if (!c.is_object()) return reader_.Expected("a component object", c);
    auto type = c.find("type");
    if (type == c.end()) return reader_.Fail("a component needs a \"type\"");
    FieldReader::Scope at(reader_, "type");
    std::string name;
    if (!reader_.ReadString(*type, name)) return false;
    entry.type = ComponentType::Find(name);
    if (!entry.type) return reader_.Fail("unknown component type \"" + name + "\"");
    if (!entry.type->creatable()) return reader_.Fail("component type \"" + name + "\" cannot be added (abstract)");
    return true;
  }

  bool ReadComponentFields(const Json& c, ComponentEntry& entry, std::string where) {
    // The shared reader has moved on by now, so a new one starts at the saved place. It dies on
    // return, which is why its error is copied to error_.
    FieldReader r(out_.file, &out_.tree, std::move(where));
    bool ok = true;
    if (auto it = c.find("enabled"); it != c.end()) {
      FieldReader::Scope at(r, "enabled");
      ok = r.ReadBool(*it, entry.enabled);
    }
    ok = ok && r.ReadFields(c, entry.type->fields(), entry.values, entry.type->name(), {"type", "enabled"});
    if (!ok) error_ = r.error();
    return ok;
  }

  // Adds one Node for the whole instance but copies all the included objects into this tree, so
  // paths in the outer file can reach inside. No fields are queued here: the included file read
  // its own, against its own tree.
  bool Include(const Json& j, const Json& nameJson, int parent) {
    Node node;
    node.parent = parent;
    node.flat = static_cast<int>(out_.tree.nodes.size());
    std::string name;
    {
      FieldReader::Scope at(reader_, "template");
      if (!reader_.ReadString(nameJson, name)) return false;
      // Looked up before loading, or a loop would recurse without end. If A includes B and B
      // includes A, the chain is A, B and the error reads "A -> B -> A".
      if (std::ranges::find(chain_, name) != chain_.end()) {
        std::string loop;
        for (const auto& n : chain_) loop += n + " -> ";
        return reader_.Fail("template \"" + name + "\" includes itself: " + loop + name);
      }
      // Asked first so that a missing template gets a plain error instead of one prefixed as
      // coming from inside it.
      if (!Resources::TemplateExists(name)) return reader_.Fail("no template named \"" + name + "\"");
      Result<TemplatePtr> sub = LoadNamed(name, chain_);
      if (!sub) return reader_.Fail("in template \"" + name + "\": " + sub.error());
      node.include = *sub;
    }
    if (node.include->parsed().scene) return reader_.Fail("\"" + name + "\" is a scene, not a template");
    if (auto it = j.find("name"); it != j.end()) {
      FieldReader::Scope at(reader_, "name");
      if (!reader_.ReadString(*it, node.name)) return false;
    } else {
      node.name = node.include->parsed().nodes.front().name;
    }
    if (!Placement(j, node, {"template", "name", "tag", "active", "position", "rotation", "scale"})) return false;
    const FlatTree& subTree = node.include->parsed().tree;
    for (size_t i = 0; i < subTree.nodes.size(); ++i) {
      FlatNode copy = subTree.nodes[i];
      // Moves the parent links into this tree. With node.flat 4, included parents -1, 0, 1 become
      // the outer parent, 4 and 5, for the objects at 4, 5 and 6.
      copy.parent = copy.parent < 0 ? parent : copy.parent + node.flat;
      // Paths must find the instance under the name it has here, not the one in its own file.
      if (i == 0) copy.name = node.name;
      out_.tree.nodes.push_back(std::move(copy));
    }
    out_.nodes.push_back(std::move(node));
    return true;
  }

 public:
  // error_ is set only by the field pass; before that the shared reader holds the message.
  std::string error() const { return error_.empty() ? reader_.error() : error_; }

 private:
  Template::Parsed& out_;
  std::vector<std::string>& chain_;
  FieldReader reader_;
  std::vector<PendingFields> pendingFields_;
  std::string error_;
};

Result<TemplatePtr> Parse(const Json& j, const std::string& file, bool scene, std::vector<std::string>& chain) {
  auto parsed = std::make_unique<Template::Parsed>();
  parsed->file = file;
  parsed->scene = scene;
  parsed->tree.scene = scene;
  // The parser keeps references into *parsed, so the file name is set before it is made and
  // ownership moves on only after its last use.
  Parser parser(*parsed, chain);
  FieldReader& r = parser.reader();
  if (!j.is_object()) {
    r.Expected("an object", j);
    return Error{parser.error()};
  }
  bool ok = true;
  if (scene) {
    for (auto it = j.begin(); it != j.end() && ok; ++it)
      if (it.key() != "name" && it.key() != "objects") {
        FieldReader::Scope at(r, it.key());
        ok = r.Fail("unknown key (a scene has \"name\" and \"objects\")");
      }
    // Optional in a scene, whose name otherwise stays empty.
    if (auto name = j.find("name"); ok && name != j.end()) {
      FieldReader::Scope at(r, "name");
      ok = r.ReadString(*name, parsed->name);
    }
    auto objects = j.find("objects");
    if (ok && objects == j.end()) ok = r.Fail("a scene needs \"objects\"");
    if (ok) {
      FieldReader::Scope at(r, "objects");
      size_t n = 0;
      ok = r.ReadArray(*objects, n);
      for (size_t i = 0; i < n && ok; ++i) {
        FieldReader::Scope item(r, i);
        ok = parser.Tree((*objects)[i], -1);
      }
    }
  } else {
    ok = parser.Tree(j, -1);
    // The name is that of the root object, not the one the file was looked up by.
    if (ok) parsed->name = parsed->nodes.front().name;
  }
  // Runs after all top-level trees, so an object in a scene may refer to one listed after it.
  if (ok) ok = parser.Fields();
  if (!ok) return Error{parser.error()};
  return TemplatePtr(std::make_shared<Template>(std::move(parsed)));
}

// Returns the cached template or parses the file. Failures are not cached, so the next call tries
// the file again.
Result<TemplatePtr> LoadNamed(std::string_view name, std::vector<std::string>& chain) {
  Cache& cache = Cached();
  if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second;
  std::string file = Resources::TemplatePath(name);
  if (file.empty()) return Error{"no template named \"" + std::string(name) + "\" under " + Resources::root()};
  TRY(const Json& json, LoadJsonFile(file));
  // The name is on the chain only while its file is parsed. Two includes of the same template side
  // by side are therefore no loop.
  chain.emplace_back(name);
  Result<TemplatePtr> parsed = Parse(json, file, false, chain);
  chain.pop_back();
  if (parsed) cache.templates.emplace(std::string(name), *parsed);
  return parsed;
}
}  // namespace

// The cache owns the result, so the pointer must not be kept across ClearCache.
Result<const Template*> Templates::Get(std::string_view name) {
  std::vector<std::string> chain;
  TRY(const TemplatePtr& t, LoadNamed(name, chain));
  return t.get();
}

// The result is not cached and lives as long as the caller shares it; templates it includes by
// name are cached as usual.
Result<std::shared_ptr<const Template>> Templates::ParseTemplate(const Json& json, const std::string& file) {
  std::vector<std::string> chain;
  return Parse(json, file, false, chain);
}

Result<std::shared_ptr<const Template>> Templates::ParseScene(const Json& json, const std::string& file) {
  std::vector<std::string> chain;
  return Parse(json, file, true, chain);
}

void Templates::ClearCache() { Cached() = Cache{}; }

// ---- instantiating ----

namespace {
struct TopLevel {
  Object* object;
  // What the author asked for, kept aside while the object is held inactive.
  bool active;
};

// Writes only what was authored, so calling it on an included root overrides single values and
// keeps the others.
void Place(Object& o, const Node& node) {
  if (node.tag) o.tag = *node.tag;
  if (node.position) o.transform.localPosition = *node.position;
  if (node.rotation) o.transform.localRotation = *node.rotation;
  if (node.scale) o.transform.localScale = *node.scale;
}

// Makes the objects and components of one template, all still asleep. Objects at the top
// of the outermost call start inactive and are switched on once everything is set.
void Build(const Template::Parsed& t, Object* parent, Object** objects, std::vector<TopLevel>* top) {
  for (const Node& node : t.nodes) {
    // Parents come first in t.nodes, so this slot is already filled.
    Object* under = node.parent < 0 ? parent : objects[node.parent];
    bool atTop = node.parent < 0 && top;
    if (node.include) {
      const Template::Parsed& sub = node.include->parsed();
      // An included template has exactly one top object, so its record will land at this index
      // even when its root is itself an include.
      size_t before = top ? top->size() : 0;
      // Shifting the array makes the included template's index 0 fall on node.flat: with flat 4,
      // its object 2 goes to slot 6.
      Build(sub, under, objects + node.flat, atTop ? top : nullptr);
      Object& root = *objects[node.flat];
      root.name = node.name;
      Place(root, node);
      if (atTop) {
        // Only the record changes; activating the object now would wake it before its fields are
        // set.
        if (node.active) (*top)[before].active = *node.active;
      } else if (node.active) {
        // Also needed for true, as the included root may have been authored inactive and switched
        // off already.
        root.SetActive(*node.active);
      }
      continue;
    }
    Object& o = Scene::Create(node.name, under);
    objects[node.flat] = &o;
    bool active = node.active.value_or(true);
    if (atTop) {
      // Must come before the components are added below, or they could start without their fields.
      o.SetActive(false);
      top->push_back({&o, active});
    } else if (!active) {
      o.SetActive(false);
    }
    Place(o, node);
    // SetFields finds each component by its position, so this order must match the authored one.
    for (const ComponentEntry& entry : node.components) {
      Component& c = entry.type->AddTo(o);
      if (!entry.enabled) c.SetEnabled(false);
    }
  }
}

// Runs once Build has made all objects, so a field may refer to one created later. Each include
// gets the same shifted array as in Build, which keeps its stored indices within its own range.
void SetFields(const Template::Parsed& t, Object** objects) {
  InstanceLinks links(objects);
  for (const Node& node : t.nodes) {
    if (node.include) {
      SetFields(node.include->parsed(), objects + node.flat);
      continue;
    }
    Object& o = *objects[node.flat];
    const auto& components = o.components();
    for (size_t i = 0; i < node.components.size(); ++i) {
      Component* c = components[i].get();
      for (const auto& value : node.components[i].values) value->Apply(static_cast<void*>(c), links);
    }
  }
}

template <class Out>
void Make(const Template& parsed, Object* parent, Out&& out) {
  const Template::Parsed& t = parsed.parsed();
  size_t count = t.tree.nodes.size();
  // Up to 32 objects need no heap allocation; 33 or more use the vector, which must live as long
  // as objects is used. The slots start unset, and Build fills each one before it is read.
  Object* local[32];
  std::vector<Object*> many;
  Object** objects = local;
  if (count > std::size(local)) {
    many.resize(count);
    objects = many.data();
  }
  std::vector<TopLevel> top;
  top.reserve(t.scene ? t.nodes.size() : 1);
  Build(t, parent, objects, &top);
  SetFields(t, objects);
  // A loop of its own, so no object wakes before the fields of all the others are set.
  for (const TopLevel& entry : top)
    if (entry.active) entry.object->SetActive(true);
  for (const TopLevel& entry : top) out(entry.object);
}
}  // namespace

// For a scene this still builds everything but returns only the first top-level object, or null
// when there is none.
Object* Templates::Instantiate(const Template& parsed, Object* parent) {
  Object* first = nullptr;
  Make(parsed, parent, [&first](Object* o) {
    if (!first) first = o;
  });
  return first;
}

std::vector<Object*> Templates::InstantiateAll(const Template& parsed, Object* parent) {
  std::vector<Object*> all;
  Make(parsed, parent, [&all](Object* o) { all.push_back(o); });
  return all;
}

Result<Object*> Templates::Instantiate(std::string_view name, Object* parent) {
  TRY(const Template* t, Get(name));
  return Instantiate(*t, parent);
}

Result<std::vector<Object*>> Templates::BuildScene(std::string_view name) {
  Cache& cache = Cached();
  auto it = cache.scenes.find(name);
  if (it == cache.scenes.end()) {
    std::string file = Resources::ScenePath(name);
    if (file.empty()) return Error{"no scene named \"" + std::string(name) + "\" under " + Resources::root()};
    // Reading and parsing finish before any object is created, so an error leaves the current
    // scene as it was.
    TRY(const Json& json, LoadJsonFile(file));
    TRY(std::shared_ptr<const Template> parsed, ParseScene(json, file));
    it = cache.scenes.emplace(std::string(name), std::move(parsed)).first;
  }
  return InstantiateAll(*it->second);
}

void RegisterTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Scene::AddBuilder([](const std::string& name) {
    if (!Resources::HasScene(name)) return Scene::Built::NotMine;
    Result<std::vector<Object*>> built = Templates::BuildScene(name);
    // Logged here because the returned state has no room for the message.
    if (!built) Log::Error(built.error());
    return built.ok() ? Scene::Built::Done : Scene::Built::Failed;
  });
}

}  // namespace engine
