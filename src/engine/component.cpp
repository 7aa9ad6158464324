/*
 * Answers a component's state questions through its object, so object_ must be set first, and
 * delivers the callbacks that follow from switching enabled.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

Transform& Component::transform() const { return object_->transform; }
const std::string& Component::name() const { return object_->name; }
bool Component::destroying() const { return destroying_ || object_->destroying(); }
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::Update() { Scene::SkipCallback(*this, Scene::kUpdate); }
void Component::LateUpdate() { Scene::SkipCallback(*this, Scene::kLateUpdate); }
void Component::FixedUpdate() { Scene::SkipCallback(*this, Scene::kFixedUpdate); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene::RefreshLive(*this);
  if (!object_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    if (!awoken_) {
      // Set before the call, so a SetEnabled made inside Awake cannot run it twice.
      awoken_ = true;
      Awake();
    }
    // Awake may have disabled the component again, or a nested call already delivered OnEnable.
    if (enabled_ && !callbacksOn_) {
      callbacksOn_ = true;
      OnEnable();
    }
  } else if (callbacksOn_) {
    callbacksOn_ = false;
    OnDisable();
  }
}

}  // namespace engine
