#include "engine/component.h"

#include "engine/object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform; }
const std::string& Component::name() const { return object_->name; }
bool Component::destroying() const { return destroying_ || object_->destroying(); }
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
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
