#pragma once
// Templates and scenes from JSON. A template file is one object tree:
//   {"name": "Chip", "tag": "", "active": true, "position": [x, y], "rotation": deg,
//    "scale": [x, y], "components": [{"type": "SpriteRenderer", "enabled": true, "field": value}],
//    "children": [{...}, {"template": "Other", "name": "...", "position": [x, y]}]}
// (only "name" is required; "template" makes an instance of another template there, with
// name/tag/active/position/rotation/scale overridden). A scene file is
//   {"name": "Game", "objects": [tree, tree, ...]}.
// Parsing checks everything once; instantiating does no JSON work and cannot fail.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_fwd.h"
#include "engine/result.h"

namespace engine {

class Object;

class Template {
 public:
  struct Parsed;
  explicit Template(std::unique_ptr<const Parsed> parsed);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& name() const;
  const std::string& file() const;
  // Objects one instance makes, those of included templates too.
  size_t objectCount() const;
  const Parsed& parsed() const { return *parsed_; }

 private:
  std::unique_ptr<const Parsed> parsed_;
};

class Templates {
 public:
  // Parsed once and kept, by name (content/templates and content/pages).
  static Result<const Template*> Get(std::string_view name);
  // A template tree or a scene from JSON already read; `file` names it in error lines.
  static Result<std::shared_ptr<const Template>> ParseTemplate(const Json& json, const std::string& file);
  static Result<std::shared_ptr<const Template>> ParseScene(const Json& json, const std::string& file);

  // A template's objects under parent (or as a new root): built inactive, fields set,
  // object references resolved, then the root activated unless authored inactive, so
  // Awake sees its fields. A scene's top-level objects become roots.
  static Object* Instantiate(const Template& parsed, Object* parent = nullptr);
  static std::vector<Object*> InstantiateAll(const Template& parsed, Object* parent = nullptr);
  static Result<Object*> Instantiate(std::string_view name, Object* parent = nullptr);

  // Builds content/scenes/NAME.json into the current scene; nothing is made on an error.
  static Result<std::vector<Object*>> BuildScene(std::string_view name);

  // Drops every parsed template (the content root changed).
  static void ClearCache();
};

// Idempotent: lets Scene::Load build scenes from content/scenes.
void RegisterTemplates();

}  // namespace engine
