#pragma once
// The catalogue every part of the game makes its pieces, effects and blockers from: an
// authored list of templates, looked up by the name of each template's root object. A new
// instance is told its key ("SetPropsKey") so one template can serve several names.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/world.h"

class ContentAssistant : public engine::Component {
 public:
  struct ContentAssistantItem {
    engine::TemplateRef item;
    std::string category;  // sorts the authored list; not used for lookup
  };

  static inline engine::PerWorld<ContentAssistant*> main{nullptr};

  std::vector<ContentAssistantItem> items;
  engine::Ref<engine::Object> zObj;   // the object handed out last
  engine::Ref<engine::Object> stack;  // "Stack", an empty container under this object

  // A new instance of the catalogue's template of that name; null, with a line naming the
  // key, when the catalogue has none (or the template cannot be built).
  engine::Object* GetItem(std::string_view key);
  engine::Object* GetItem(std::string_view key, engine::Vec2 position);
  engine::Object* GetItem(std::string_view key, engine::Vec2 position, float rotation);
  template <class T> T* GetItem(std::string_view key) { return ComponentOf<T>(GetItem(key)); }
  template <class T> T* GetItem(std::string_view key, engine::Vec2 position) {
    return ComponentOf<T>(GetItem(key, position));
  }

  bool Contains(std::string_view key) const { return content.find(key) != content.end(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T> static T* ComponentOf(engine::Object* o) { return o ? o->Get<T>() : nullptr; }
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Catalogue key (the root object's name) to the template's resource name.
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> content;
};
