/*
 * Builds a lookup from root object name to template resource name when it wakes, then makes
 * instances from it on request. Awake must have run before GetItem can find anything; the longer
 * overloads pass through the first and place what it returns.
 */
#include "services/content_assistant.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"

using engine::Log;
using engine::Object;

void ContentAssistant::Awake() {
  main() = this;
  content.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::TemplateRef& ref = items[i].item;
    if (!ref) {
      Log::Warning("ContentAssistant: cItems[" + std::to_string(i) + "] names no template");
      continue;
    }
    // Parsing here rather than on first use puts a broken template's line in the start-up log.
    engine::Result<const engine::Template*> parsed = engine::Templates::Get(ref.name);
    if (!parsed) {
      Log::Warning(parsed.error());
      continue;
    }
    const std::string& key = (*parsed)->name();
    // emplace keeps the existing entry, so the first of two templates with the same root name wins
    // and at points to it for the warning.
    auto [at, added] = content.emplace(key, ref.name);
    if (!added)
      Log::Warning("ContentAssistant: templates \"" + at->second + "\" and \"" + ref.name + "\" are both named \"" + key +
                   "\"; using the first");
  }
  stack = &engine::Scene::Create("Stack", &object());
}

void ContentAssistant::OnDestroy() {
  // Another catalogue may have taken main since, so it is cleared only while it still points here.
  if (main() == this) main() = nullptr;
}

Object* ContentAssistant::GetItem(std::string_view key) {
  auto it = content.find(key);
  if (it == content.end()) {
    Log::Warning("ContentAssistant: no item \"" + std::string(key) + "\" in the catalogue");
    return nullptr;
  }
  Object* made = engine::Resources::Instantiate(it->second);
  if (!made) return nullptr;  // the loader has logged why
  zObj = made;
  // The key is sent before the longer overloads set position or rotation.
  made->Send("SetPropsKey", std::string(key));
  return made;
}

Object* ContentAssistant::GetItem(std::string_view key, engine::Vec2 position) {
  Object* made = GetItem(key);
  if (made) made->transform.SetPosition(position);
  return made;
}

Object* ContentAssistant::GetItem(std::string_view key, engine::Vec2 position, float rotation) {
  Object* made = GetItem(key, position);
  if (made) made->transform.SetRotation(rotation);
  return made;
}
