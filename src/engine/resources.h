#pragma once
// Authored content by name: sprites, sounds, clips, templates (and pages), scenes, found
// under one content root. A name is the file's stem; subfolders only organise files.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Object;

// Typed names of resources, as fields of components. Empty means "none"; a template
// that names one that does not exist fails to load.
struct SpriteRef {
  std::string name;
  bool operator==(const SpriteRef&) const = default;
  explicit operator bool() const { return !name.empty(); }
};
struct SoundRef {
  std::string name;
  bool operator==(const SoundRef&) const = default;
  explicit operator bool() const { return !name.empty(); }
};
struct ClipRef {
  std::string name;
  bool operator==(const ClipRef&) const = default;
  explicit operator bool() const { return !name.empty(); }
};
struct TemplateRef {
  std::string name;
  bool operator==(const TemplateRef&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

// The runtime only needs a sprite's file and size; the platform draws the picture.
struct SpriteInfo {
  std::string path;
  Vec2 pixels;  // from the SVG's width/height (or viewBox) or the PNG header
  Vec2 size;    // in world units, kPixelsPerUnit pixels each
};

enum class ResourceKind { Sprite, Sound, Clip, Template, Scene };

class Resources {
 public:
  static constexpr float kPixelsPerUnit = 100;

  // Defaults to the build's content folder. Setting it drops every index and cache.
  static void SetRoot(std::string dir);
  static const std::string& root();

  static bool HasSprite(std::string_view name);
  // Null when there is no such sprite (or its size cannot be read; that is logged).
  static const SpriteInfo* Sprite(std::string_view name);
  static bool HasSound(std::string_view name) { return Has(ResourceKind::Sound, name); }
  static bool HasClip(std::string_view name) { return Has(ResourceKind::Clip, name); }
  // Templates and pages share one set of names.
  static bool TemplateExists(std::string_view name) { return Has(ResourceKind::Template, name); }
  static bool HasScene(std::string_view name) { return Has(ResourceKind::Scene, name); }
  static std::string SoundPath(std::string_view name) { return Path(ResourceKind::Sound, name); }
  static std::string ClipPath(std::string_view name) { return Path(ResourceKind::Clip, name); }
  static std::string TemplatePath(std::string_view name) { return Path(ResourceKind::Template, name); }
  static std::string ScenePath(std::string_view name) { return Path(ResourceKind::Scene, name); }

  static bool Has(ResourceKind kind, std::string_view name);
  // Empty when there is no such resource.
  static std::string Path(ResourceKind kind, std::string_view name);
  // Sorted names of one kind; PageNames lists the templates found under pages/.
  static std::vector<std::string> Names(ResourceKind kind);
  static std::vector<std::string> PageNames();
  // Lines about the content folder itself (two files with one name); each is also logged.
  static const std::vector<std::string>& problems();

  // A new object tree from the template of that name, active unless authored inactive.
  // On any error logs one line and returns null, having made nothing.
  static Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
};

}  // namespace engine
