#include "engine/scene.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {
namespace {
struct SceneState {
  std::vector<std::unique_ptr<Object>> objects;
  std::vector<Object*> roots;
  bool rootsDirty = false;  // removed roots are nulled and compacted on the next read
  // Update order is creation order. Each entry caches what the walks need, so they touch
  // only components that have something to do.
  struct Entry {
    Component* component;
    bool live;      // enabled, active in hierarchy, not being removed
    uint8_t skip;   // Scene::Callback bits the component's type does not implement
  };
  std::vector<Entry> components;
  size_t emptySlots = 0;  // removed components' entries, compacted once they are many
  bool componentsDirty = false;
  // For each walk, the slots worth visiting: components whose type has that callback (and,
  // for Update, those not started yet). New components join them at once; a list is
  // rebuilt once enough of it is waste, so a board of thousands of components mostly
  // without callbacks walks only the few that act.
  std::array<std::vector<uint32_t>, 3> walkLists;
  std::array<size_t, 3> walkListWaste{};  // entries a rebuild would drop
  uint8_t walkListsStale = Scene::kUpdate | Scene::kLateUpdate | Scene::kFixedUpdate;
  uint32_t layout = 0;  // bumped whenever the component slots are compacted
  std::vector<Handle> removals;            // objects
  std::vector<Handle> componentRemovals;   // single components
  std::string activeName;
  std::string pendingLoad;
  bool loadPending = false;
};

// Builders and unload hooks are registered once at start and shared by every world.
struct SceneHooks {
  std::vector<Scene::Builder> builders;
  std::vector<std::function<void()>> unloadHooks;
};
SceneHooks& Hooks() {
  static SceneHooks hooks;
  return hooks;
}

SceneState& S() {
  static PerWorld<SceneState> state;
  return state();
}

void CollectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* child : o.transform.children()) CollectSubtree(*child, out);
}

template <class F>
void ForEachComponent(const std::vector<Object*>& objects, F f) {
  for (Object* o : objects)
    for (size_t i = 0; i < o->components().size(); ++i) f(*o->components()[i]);
}
}  // namespace

// ---- creation and removal ----

Object& Scene::Create(std::string name, Object* parent) {
  auto& s = S();
  std::unique_ptr<Object> owned(new Object(std::move(name)));
  Object& o = *owned;
  HandleTable::Add(&o);
  o.sceneIndex_ = s.objects.size();
  s.objects.push_back(std::move(owned));
  if (parent) {
    o.transform.parent_ = parent;
    parent->transform.children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy();
  } else {
    AddRoot(o);
  }
  return o;
}

namespace {
constexpr std::array<uint8_t, 3> kCallbacks{Scene::kUpdate, Scene::kLateUpdate, Scene::kFixedUpdate};
size_t ListIndex(uint8_t callback) { return callback == Scene::kUpdate ? 0 : callback == Scene::kLateUpdate ? 1 : 2; }

// A rebuild reads every slot, so it waits until the waste is an eighth of them: components
// made or dropped every frame then cost no walk over all the others.
void AddWaste(uint8_t callbacks, size_t count) {
  auto& s = S();
  for (uint8_t callback : kCallbacks) {
    if (!(callbacks & callback) || (s.walkListsStale & callback)) continue;
    size_t i = ListIndex(callback);
    s.walkListWaste[i] += count;
    if (8 * s.walkListWaste[i] > s.components.size()) s.walkListsStale |= callback;
  }
}
}  // namespace

static_assert(int{ComponentClass::kUpdate} == int{Scene::kUpdate} && int{ComponentClass::kLateUpdate} == int{Scene::kLateUpdate} &&
              int{ComponentClass::kFixedUpdate} == int{Scene::kFixedUpdate});

namespace {
constexpr uint8_t kFrameCallbacks = Scene::kUpdate | Scene::kLateUpdate | Scene::kFixedUpdate;

// The callbacks a component's type lacks; of a component not added through Object::Add
// nothing is known until the base versions tell.
uint8_t Lacks(const ComponentClass* type) {
  return type ? static_cast<uint8_t>(~type->callbacks() & kFrameCallbacks) : 0;
}

// Start matters to a type that has it or that waits for it before its other callbacks.
bool WantsStart(const ComponentClass* type) {
  return !type || (type->callbacks() & (ComponentClass::kStart | kFrameCallbacks));
}
}  // namespace

void Scene::Register(Component& c) {
  auto& s = S();
  c.sceneSlot_ = static_cast<uint32_t>(s.components.size());
  const uint8_t skip = Lacks(c.class_);
  s.components.push_back({&c, false, skip});
  for (uint8_t callback : kCallbacks) {
    const bool walked = !(skip & callback) || (callback == kUpdate && WantsStart(c.class_));
    if (walked && !(s.walkListsStale & callback)) s.walkLists[ListIndex(callback)].push_back(c.sceneSlot_);
  }
}

void Scene::SkipCallback(const Component& c, Callback callback) {
  auto& s = S();
  if (c.sceneSlot_ < s.components.size() && s.components[c.sceneSlot_].component == &c &&
      !(s.components[c.sceneSlot_].skip & callback)) {
    s.components[c.sceneSlot_].skip |= callback;
    AddWaste(callback, 1);  // the walks check the bit, so the entry may stay meanwhile
  }
}

void Scene::RefreshLive(const Component& c) {
  auto& s = S();
  if (c.sceneSlot_ < s.components.size() && s.components[c.sceneSlot_].component == &c)
    s.components[c.sceneSlot_].live = c.isActiveAndEnabled() && !c.destroying();
}

void Scene::AddRoot(Object& o) {
  auto& s = S();
  o.rootSlot_ = s.roots.size();
  s.roots.push_back(&o);
}

void Scene::RemoveRoot(Object& o) {
  auto& s = S();
  if (o.rootSlot_ < s.roots.size() && s.roots[o.rootSlot_] == &o) {
    s.roots[o.rootSlot_] = nullptr;
    s.rootsDirty = true;
  }
}

const std::vector<Object*>& Scene::roots() {
  auto& s = S();
  if (s.rootsDirty) {
    std::erase(s.roots, nullptr);
    for (size_t i = 0; i < s.roots.size(); ++i) s.roots[i]->rootSlot_ = i;
    s.rootsDirty = false;
  }
  return s.roots;
}

size_t Scene::objectCount() { return S().objects.size(); }

void Scene::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  std::vector<Object*> subtree;
  CollectSubtree(*object, subtree);
  for (Object* o : subtree) {
    o->destroying_ = true;
    for (auto& c : o->components_) RefreshLive(*c);
  }
  S().removals.push_back(object->handle());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  RefreshLive(*component);
  S().componentRemovals.push_back(component->handle());
}

void Scene::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->transform.parent()) root = root->transform.parent();
  root->dontDestroyOnLoad = true;
}

void Scene::FlushRemovals() {
  auto& s = S();
  const size_t emptyBefore = s.emptySlots;
  bool removedAny = false;
  while (!s.removals.empty() || !s.componentRemovals.empty()) {
    removedAny = true;
    std::vector<Handle> handles;
    handles.swap(s.removals);
    std::vector<Object*> doomed;
    for (Handle h : handles) {
      auto* o = static_cast<Object*>(HandleTable::Resolve(h));
      if (!o) continue;  // already gone
      if (o->transform.parent() && o->transform.parent()->destroying_) continue;  // leaves with its parent
      CollectSubtree(*o, doomed);
    }
    std::vector<Handle> componentHandles;
    componentHandles.swap(s.componentRemovals);
    std::vector<Component*> doomedComponents;
    for (Handle h : componentHandles)
      if (auto* c = static_cast<Component*>(HandleTable::Resolve(h)); c && !c->object().destroying_)
        doomedComponents.push_back(c);  // otherwise it leaves with its object

    // Callbacks first, while everything involved still answers.
    auto disable = [](Component& c) {
      if (c.callbacksOn_) {
        c.callbacksOn_ = false;
        c.OnDisable();
      }
    };
    auto destroy = [](Component& c) {
      if (c.awoken_) c.OnDestroy();
    };
    ForEachComponent(doomed, disable);
    for (Component* c : doomedComponents) disable(*c);
    ForEachComponent(doomed, destroy);
    for (Component* c : doomedComponents) destroy(*c);

    // Then every handle goes null, routines end, memory is freed.
    for (Object* o : doomed) {
      for (auto& c : o->components_) {
        HandleTable::Remove(c.get());
        s.components[c->sceneSlot_].component = nullptr;
        ++s.emptySlots;
      }
      HandleTable::Remove(o);
      if (!o->transform.parent())
        RemoveRoot(*o);
      else if (!o->transform.parent()->destroying_)
        std::erase(o->transform.parent()->transform.children_, o);
    }
    for (Component* c : doomedComponents) {
      HandleTable::Remove(c);
      s.components[c->sceneSlot_].component = nullptr;
      ++s.emptySlots;
    }
    s.componentsDirty = true;
    Scheduler::RemoveDeadOwners();
    for (Component* c : doomedComponents) {
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : doomed) {
      size_t index = o->sceneIndex_;
      if (index + 1 != s.objects.size()) {
        std::swap(s.objects[index], s.objects.back());
        s.objects[index]->sceneIndex_ = index;
      }
      s.objects.pop_back();
    }
  }
  if (!removedAny && !s.componentsDirty) return;
  s.componentsDirty = false;
  // Empty entries are skipped by the walks; compacting them moves every slot, so it waits
  // until they are half of all.
  if (2 * s.emptySlots <= s.components.size()) {
    AddWaste(kUpdate | kLateUpdate | kFixedUpdate, s.emptySlots - emptyBefore);
    return;
  }
  std::erase_if(s.components, [](const SceneState::Entry& e) { return !e.component; });
  for (size_t i = 0; i < s.components.size(); ++i) s.components[i].component->sceneSlot_ = static_cast<uint32_t>(i);
  s.emptySlots = 0;
  s.walkListsStale = kUpdate | kLateUpdate | kFixedUpdate;
  ++s.layout;
}

// ---- queries ----

Object* Scene::Find(std::string_view name) {
  if (size_t slash = name.find('/'); slash != std::string_view::npos) {
    Object* root = Find(name.substr(0, slash));
    Object* found = root ? root->transform.Find(name.substr(slash + 1)) : nullptr;
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  for (auto& o : S().objects)
    if (o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) {
  for (auto& o : S().objects)
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// ---- the frame walks ----

namespace {
using Unstarted = bool (*)(const Component&);

const std::vector<uint32_t>& WalkList(uint8_t callback, Unstarted unstarted) {
  auto& s = S();
  auto& list = s.walkLists[ListIndex(callback)];
  if (s.walkListsStale & callback) {
    list.clear();
    for (size_t i = 0; i < s.components.size(); ++i) {
      const SceneState::Entry& e = s.components[i];
      if (e.component && (!(e.skip & callback) || (unstarted && unstarted(*e.component))))
        list.push_back(static_cast<uint32_t>(i));
    }
    s.walkListWaste[ListIndex(callback)] = 0;
    s.walkListsStale &= static_cast<uint8_t>(~callback);
  }
  return list;
}

// Components added during a walk wait for the next frame; a compaction of the slots in the
// middle of one (a removal flushed from a callback) ends it, as its slots no longer hold.
template <class F>
void Walk(uint8_t callback, F call, Unstarted unstarted = nullptr) {
  auto& s = S();
  const std::vector<uint32_t>& list = WalkList(callback, unstarted);
  const uint32_t layout = s.layout;
  const size_t count = list.size();
  for (size_t k = 0; k < count && s.layout == layout; ++k) {
    const SceneState::Entry& e = s.components[list[k]];
    if (e.live && e.component) call(s, *e.component, list[k]);
  }
}
}  // namespace

void Scene::FixedUpdate() {
  Walk(kFixedUpdate, [](SceneState& s, Component& c, uint32_t slot) {
    if (c.started_ && !(s.components[slot].skip & kFixedUpdate)) c.FixedUpdate();
  });
}

void Scene::Update() {
  // Start runs before a component's first Update even when its type has no Update.
  Walk(kUpdate, [](SceneState& s, Component& c, uint32_t slot) {
    if (!c.started_) {
      c.started_ = true;
      c.Start();
      // Listed only to start: the walk drops it with its next rebuild.
      if (s.components[slot].skip & kUpdate) AddWaste(kUpdate, 1);
      if (!s.components[slot].live) return;
    }
    if (!(s.components[slot].skip & kUpdate)) c.Update();
  }, [](const Component& c) { return !c.started_ && WantsStart(c.class_); });
}

void Scene::LateUpdate() {
  Walk(kLateUpdate, [](SceneState& s, Component& c, uint32_t slot) {
    if (c.started_ && !(s.components[slot].skip & kLateUpdate)) c.LateUpdate();
  });
}

// ---- scene loading ----

void Scene::Load(std::string name) {
  auto& s = S();
  s.pendingLoad = std::move(name);
  s.loadPending = true;
}

const std::string& Scene::activeName() { return S().activeName; }
void Scene::AddBuilder(Builder builder) { Hooks().builders.push_back(std::move(builder)); }
void Scene::OnUnload(std::function<void()> clear) { Hooks().unloadHooks.push_back(std::move(clear)); }

void Scene::ApplyPendingLoad() {
  auto& s = S();
  if (!s.loadPending) return;
  s.loadPending = false;
  LoadNow(std::string(s.pendingLoad));
}

bool Scene::LoadNow(const std::string& name) {
  auto& s = S();
  for (Object* root : std::vector<Object*>(roots()))
    if (root && !root->dontDestroyOnLoad) Destroy(root);
  FlushRemovals();
  for (auto& hook : Hooks().unloadHooks) hook();
  s.activeName = name;
  for (auto& build : Hooks().builders) {
    Built result = build(name);
    if (result != Built::NotMine) return result == Built::Done;
  }
  Log::Error("Scene " + name + " could not be loaded: no such scene");
  return false;
}

void Scene::Clear() {
  auto& s = S();
  for (Object* root : std::vector<Object*>(roots()))
    if (root) Destroy(root);
  FlushRemovals();
  for (auto& hook : Hooks().unloadHooks) hook();
  s.activeName.clear();
  s.loadPending = false;
}

}  // namespace engine
