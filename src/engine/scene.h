#pragma once
// The world's scene: owns every object, walks their components each frame and applies
// removals at the end of the frame. Loading a scene by name replaces the objects that were
// not marked to survive, and clears the registries that asked to be cleared.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Scene {
 public:
  static Object& Create(std::string name, Object* parent = nullptr);
  // Takes effect at the end of the frame; until then the object still answers.
  static void Destroy(Object* object);
  static void Destroy(Object& object) { Destroy(&object); }
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(Object& object);

  // First active object with that name (a "/" path searches below a root).
  static Object* Find(std::string_view name);
  static Object* FindWithTag(std::string_view tag);
  template <class T> static std::vector<T*> FindAll(bool includeInactive = false);
  template <class T> static T* FindFirst(bool includeInactive = false);
  static const std::vector<Object*>& roots();
  static size_t objectCount();

  // Scene loading happens at the end of the frame in which it was asked for.
  static void Load(std::string name);
  static const std::string& activeName();
  enum class Built { NotMine, Failed, Done };
  // Builds a scene by name into the emptied scene. A builder that knows the name but fails
  // logs why and answers Failed.
  using Builder = std::function<Built(const std::string& name)>;
  static void AddBuilder(Builder builder);
  // Called on every unload; registries of components register their clearing here.
  static void OnUnload(std::function<void()> clear);

  // Frame loop side.
  static void FixedUpdate();
  static void Update();
  static void LateUpdate();
  static void FlushRemovals();
  static void ApplyPendingLoad();
  static bool LoadNow(const std::string& name);
  // Removes every object now, persistent ones too (tests and shutdown).
  static void Clear();

  // Component side: which frame callbacks a component lacks, and whether it runs at all.
  enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
  static void SkipCallback(const Component& c, Callback callback);
  static void RefreshLive(const Component& c);

 private:
  friend class Object;
  friend class Transform;
  static void Register(Component& c);
  static void AddRoot(Object& o);
  static void RemoveRoot(Object& o);
  template <class T> static void Collect(Object& o, bool includeInactive, std::vector<T*>& out);
};

template <class T> void Scene::Collect(Object& o, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  o.AppendAll(out);
  for (Object* child : o.transform.children()) Collect(*child, includeInactive, out);
}

template <class T> std::vector<T*> Scene::FindAll(bool includeInactive) {
  std::vector<T*> out;
  for (Object* root : roots()) Collect(*root, includeInactive, out);
  return out;
}

template <class T> T* Scene::FindFirst(bool includeInactive) {
  for (Object* root : roots())
    if (T* t = root->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace engine
