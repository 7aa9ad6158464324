#pragma once
// A scene object: name, tag, active flag, a transform in a parent/child hierarchy and a
// list of components. Objects are made and removed only through Scene.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Object;

class Transform {
 public:
  Vec2 localPosition;
  float localRotation = 0;  // degrees about z, counter-clockwise
  Vec2 localScale{1, 1};

  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  void Translate(Vec2 delta) { SetPosition(position() + delta); }

  Object* parent() const { return parent_; }
  // Keeps the world position when worldPositionStays, as most callers want.
  void SetParent(Object* parent, bool worldPositionStays = true);
  const std::vector<Object*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A path of child names separated by "/", relative to this transform.
  Object* Find(std::string_view path) const;
  bool IsChildOf(const Object& ancestor) const;

  Object& object() const { return *object_; }

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
};

class Object : public Live {
 public:
  std::string name;
  std::string tag;
  Transform transform;

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroying() const { return destroying_; }
  bool dontDestroyOnLoad = false;
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... A>
  T& Add(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& c = *owned;
    static_cast<Component&>(c).class_ = ComponentClass::Of<T>();
    Attach(std::move(owned));
    return c;
  }
  template <class T> T* Get() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (T* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetAll() const {
    std::vector<T*> out;
    AppendAll(out);
    return out;
  }
  template <class T> void AppendAll(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (T* t = c->template As<T>()) out.push_back(t);
  }
  template <class T> T* GetInParent() const {
    for (const Object* o = this; o; o = o->transform.parent())
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  // Depth first, this object first; inactive children only when asked.
  template <class T> T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Object* child : transform.children())
      if (T* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a named message to every component of this object that answers it.
  // Returns whether one did.
  bool Send(std::string_view message) const { return Deliver(message, nullptr, false); }
  template <class A>
  bool Send(std::string_view message, A&& arg) const {
    std::any value(std::forward<A>(arg));
    return Deliver(message, &value, false);
  }
  // As Send, and logs when nothing answered.
  bool Require(std::string_view message) const { return Deliver(message, nullptr, true); }
  template <class A>
  bool Require(std::string_view message, A&& arg) const {
    std::any value(std::forward<A>(arg));
    return Deliver(message, &value, true);
  }
  // Send to this object and all its descendants.
  bool Broadcast(std::string_view message) const;

private:
  friend class Scene;
  friend class Transform;
  explicit Object(std::string objectName);
  void Attach(std::unique_ptr<Component> c);
  bool Deliver(std::string_view message, const std::any* arg, bool required) const;
  void RefreshActive(bool parentActive);
  void Activate(Component& c);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendAll(out);
    for (Object* child : transform.children()) child->CollectInChildren<T>(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  size_t sceneIndex_ = 0;  // position in the scene's object list
  size_t rootSlot_ = 0;    // position among the roots while it has no parent
};

template <class T> T* Component::Get() const { return object_->Get<T>(); }
template <class T> T* Component::GetInParent() const { return object_->GetInParent<T>(); }

}  // namespace engine
