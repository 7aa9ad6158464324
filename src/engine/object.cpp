/*
 * Keeps the object tree and drives the callbacks of components. Transform stores local values and
 * works out world ones by walking up the parents on each call, so nothing cached can go stale.
 * Attach, SetActive and SetParent end in Activate or RefreshActive, which compare the wanted state
 * with stored flags, so that Awake runs once and OnEnable and OnDisable take turns. Messages are
 * delivered to one object's components, or by Broadcast to its whole subtree.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

// ---- Transform ----

Vec2 Transform::TransformPoint(Vec2 local) const {
  // Scale, then rotate, then move. Local {1, 0} with scale 2, rotation 90 and position {5, 0}
  // becomes {5, 2}.
  Vec2 p = Rotate(Vec2::Scale(local, localScale), localRotation) + localPosition;
  return parent_ ? parent_->transform.TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first: {5, 2} goes to {0, 2}, {2, 0} and back
// to {1, 0}.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotation);
  // An axis scaled to zero has no inverse, so it gives 0 instead of dividing.
  return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec2 Transform::position() const { return parent_ ? parent_->transform.TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec2 world) {
  localPosition = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  return parent_ ? parent_->transform.rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->transform.rotation() : worldDegrees;
}

// Multiplies the scales axis by axis and ignores rotation, so it is inexact for a rotated child of
// an unevenly scaled parent.
Vec2 Transform::lossyScale() const {
  return parent_ ? Vec2::Scale(parent_->transform.lossyScale(), localScale) : localScale;
}

bool Transform::IsChildOf(const Object& ancestor) const {
  // Starts at the object itself, which therefore counts as its own child; SetParent relies on this
  // to refuse an object as its own parent.
  for (const Object* o = object_; o; o = o->transform.parent_)
    if (o == &ancestor) return true;
  return false;
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  if (parent && parent->transform.IsChildOf(*object_)) {
    Log::Warning("SetParent: " + object_->name + " cannot become a child of its own descendant " + parent->name);
    return;
  }
  // World values must be read while parent_ is still the old one.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  if (parent_) {
    std::erase(parent_->transform.children_, object_);
  } else {
    Scene::RemoveRoot(*object_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->transform.children_.push_back(object_);
  } else {
    Scene::AddRoot(*object_);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec2 ps = parent_ ? parent_->transform.lossyScale() : Vec2{1, 1};
    // World scale 6 under a parent scaled 2 gives 3. Where the parent's scale is 0, the world
    // value is kept as the local one.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
  }
  bool was = object_->activeInHierarchy();
  // The new parent may be inactive, or the old one may have been, so the subtree's state is worked
  // out again.
  object_->RefreshActive(!parent_ || parent_->activeInHierarchy());
  if (was && !object_->activeInHierarchy()) Scheduler::RemoveDeadOwners();
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->transform.children_ : Scene::roots();
  auto it = std::ranges::find(list, object_);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& list = parent_->transform.children_;
  std::erase(list, object_);
  // Clamped after the removal, so the index counts places among the others: moving A to 1 in A, B,
  // C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, object_);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->transform.children_.size()));
}

Object* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" works as "a/b", and an empty path gives the object
    // itself.
    if (part.empty()) continue;
    Object* next = nullptr;
    // The first child with the name is taken, with no return to a later namesake if the rest of
    // the path fails.
    for (Object* child : at->children_)
      if (child->name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = &next->transform;
  }
  return at->object_;
}

// ---- Object ----

Object::Object(std::string objectName) : name(std::move(objectName)) { transform.object_ = this; }

Object::~Object() = default;

// The owner and handle are set before Activate, because Awake may use them. On an inactive object,
// Awake waits until RefreshActive first turns the object on.
void Object::Attach(std::unique_ptr<Component> owned) {
  Component& c = *owned;
  c.object_ = this;
  HandleTable::Add(&c);
  components_.push_back(std::move(owned));
  Scene::Register(c);
  if (activeInHierarchy_ && !destroying_) Activate(c);
  Scene::RefreshLive(c);
}

void Object::Activate(Component& c) {
  if (c.destroying_) return;
  if (!c.awoken_) {
    // Set before the call, so a nested Activate cannot run Awake twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Tested after Awake, which may itself have disabled the component or deactivated the object.
  if (c.enabled_ && !c.callbacksOn_ && activeInHierarchy_) {
    c.callbacksOn_ = true;
    c.OnEnable();
  }
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool was = activeInHierarchy_;
  Object* p = transform.parent();
  RefreshActive(!p || p->activeInHierarchy());
  if (was && !activeInHierarchy_) Scheduler::RemoveDeadOwners();  // deactivation ends routines
}

void Object::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this object only through this value, so an unchanged one ends the walk.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    Scene::RefreshLive(c);
    if (now) {
      Activate(c);
    } else if (c.callbacksOn_) {
      // Only a component that had OnEnable gets OnDisable.
      c.callbacksOn_ = false;
      c.OnDisable();
    }
  }
  // Passes the member, not now, since a callback above may have changed it.
  for (size_t i = 0; i < transform.children_.size(); ++i) transform.children_[i]->RefreshActive(activeInHierarchy_);
}

bool Object::Deliver(std::string_view message, const std::any* arg, bool required) const {
  bool answered = false;
  if (activeInHierarchy_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroying_) continue;
      // Does not stop at the first answer; each component that handles the name gets the message.
      if (const MessageTable* table = c.Messages(); table && table->Dispatch(c, message, arg)) answered = true;
    }
  }
  if (!answered && required) Log::Warning("Message " + std::string(message) + " has no receiver on " + name);
  return answered;
}

bool Object::Broadcast(std::string_view message) const {
  bool answered = Send(message);
  // The |= does not short-circuit, so later children are still reached after one has answered.
  for (size_t i = 0; i < transform.children_.size(); ++i) answered |= transform.children_[i]->Broadcast(message);
  return answered;
}

}  // namespace engine
