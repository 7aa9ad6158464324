// The input hook and the authored fields of cameras and colliders, in one place so the
// start-up code has a single call for this module.
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/runtime.h"

namespace engine {

void RegisterInput() {
  static bool done = false;
  if (done) return;
  done = true;
  Runtime::AddHook(Runtime::Phase::Input, [] { Input::BeginFrame(); });

  ComponentType::Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  ComponentType::Register<Collider2D>("Collider2D")
      .Field("offset", &Collider2D::offset)
      .Field("layerOrder", &Collider2D::layerOrder);
  ComponentType::Register<BoxCollider2D>("BoxCollider2D").Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
  ComponentType::Register<CircleCollider2D>("CircleCollider2D")
      .Inherit<Collider2D>()
      .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
