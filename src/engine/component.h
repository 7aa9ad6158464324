#pragma once
// The base of every behaviour on a scene object, with the object life-cycle:
// Awake (first activation), OnEnable, Start (before the first Update), Update,
// LateUpdate, FixedUpdate (0.02 s steps), OnDisable, OnDestroy.
#include <cstdint>
#include <string>

#include "engine/component_class.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Transform;

class Component : public Live {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Being removed, on its own or with its object.
  bool destroying() const;

  RoutineHandle StartRoutine(Routine routine) { return Scheduler::Start(this, std::move(routine)); }
  void StopRoutine(RoutineHandle routine) { routine.Stop(); }
  void StopAllRoutines() { Scheduler::StopAll(this); }

  template <class T> T* Get() const;
  template <class T> T* GetInParent() const;
  // This component as a T, or null: dynamic_cast's answer, looked up once per type.
  template <class T> T* As() {
    return class_ ? class_->Cast<T>(this) : dynamic_cast<T*>(this);
  }
  template <class T> const T* As() const { return const_cast<Component*>(this)->As<T>(); }

  // The message handlers of this component's type (see MessageTable).
  virtual const MessageTable* Messages() const { return nullptr; }

  // The base versions of Update, LateUpdate and FixedUpdate tell the scene that the type has
  // none, so the frame walks skip it from then on: an override must not call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  const ComponentClass* class_ = nullptr;  // set when added to an object
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool callbacksOn_ = false;  // OnEnable delivered without its OnDisable yet
  bool destroying_ = false;  // removed on its own
  uint32_t sceneSlot_ = 0;   // position in the scene's update list
};

}  // namespace engine
