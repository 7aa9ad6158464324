#pragma once
// A field of jelly or gold should not pulse in step: each object's idle players below it get
// their own speed and starting point.
namespace engine {
class Object;
}

// Every AnimationSpeed on the object and below it: speed in [0.4, 0.8], offset in [0, 1].
void ScatterIdleAnimation(engine::Object& object);
