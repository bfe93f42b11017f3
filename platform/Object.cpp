/*
 * Scene object hierarchy, transforms and behaviour bookkeeping. Parent and child links are handles
 * that the world turns into pointers on each use, so every question about ancestors is a walk
 * through parent() up to the root. Only the local pose is stored; world values are worked out anew
 * on each call, so moving a parent needs no update of its children.
 */
#include "platform/Object.h"

#include "platform/Behaviour.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace cake {

Object::Object(World& world, ObjectHandle handle, std::string name)
    : world_(&world), handle_(handle), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setName(std::string name) {
  if (name == name_) return;
  // name_ already holds the new name when the world is told, so the old one is kept apart and
  // passed along.
  std::string old = std::move(name_);
  name_ = std::move(name);
  world_->renamed(*this, old);
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent())
    if (!o->active_) return false;
  return true;
}

bool Object::keptAlive() const {
  for (const Object* o = this; o; o = o->parent())
    if (o->keepAlive_) return true;
  return false;
}

Object* Object::parent() const {
  return world_->slot(parent_);
}

Object* Object::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return world_->slot(children_[size_t(i)]);
}

int Object::siblingIndex() const {
  Object* p = parent();
  if (!p) return -1;
  for (size_t i = 0; i < p->children_.size(); ++i)
    if (p->children_[i] == handle_) return int(i);
  return -1;
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
  // Refuse cycles: an object can't go under itself or its own descendants.
  for (Object* o = newParent; o; o = o->parent())
    if (o == this) return;
  // Taken before the links change, because worldMatrix() walks parent_.
  Affine world = worldMatrix();
  if (Object* old = parent()) std::erase(old->children_, handle_);
  parent_ = newParent ? newParent->handle_ : ObjectHandle{};
  if (newParent) newParent->children_.push_back(handle_);
  if (!keepWorldPose) return;
  Affine parentWorld = newParent ? newParent->worldMatrix() : Affine{};
  // From world = parentWorld * local. With an unturned, unscaled parent at x = 10 and the object
  // at x = 12, the local x becomes 2.
  Affine local = parentWorld.inverse() * world;
  localPos_ = {local.tx, local.ty, local.tz};
  localRot_ = local.rotationDegrees();
  localScale_ = local.scale();
}

Affine Object::worldMatrix() const {
  Affine m = localMatrix();
  // Each ancestor multiplies from the left, so its transform applies after those below it.
  for (const Object* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Vec3 Object::position() const {
  Affine m = worldMatrix();
  return {m.tx, m.ty, m.tz};
}

void Object::setPosition(Vec3 p) {
  Object* par = parent();
  localPos_ = par ? par->worldMatrix().inverse().apply(p) : p;
}

float Object::rotation() const {
  float r = localRot_;
  for (const Object* p = parent(); p; p = p->parent()) r += p->localRot_;
  return wrapDegrees(r);
}

void Object::setRotation(float deg) {
  Object* par = parent();
  // Stored unwrapped: a wanted 30 under a parent at 90 gives -60, and rotation() wraps the sum on
  // reading.
  localRot_ = par ? deg - par->rotation() : deg;
}

Vec3 Object::lossyScale() const {
  return worldMatrix().scale();
}

bool Object::isUi() const {
  for (const Object* o = this; o; o = o->parent())
    if (o->canvas) return true;
  return false;
}

Behaviour* Object::getByClass(const std::string& className) const {
  for (auto& b : behaviours_)
    if (!b->removed_ && b->info_ && b->info_->name == className) return b.get();
  return nullptr;
}

Behaviour& Object::attach(std::unique_ptr<Behaviour> b) {
  // Taken before the move empties b; the behaviour stays at its heap address when the vector
  // grows.
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  world_->behaviourAttached(*this, ref, true);
  return ref;
}

Behaviour& Object::attachQuiet(std::unique_ptr<Behaviour> b) {
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  world_->behaviourAttached(*this, ref, false);
  return ref;
}

void Object::remove(Behaviour& b) {
  if (b.removed_) return;
  // Set before onDestroy(), so a repeated remove() from inside that callback returns at once.
  b.removed_ = true;
  world_->behaviourRemoved();
  b.onDestroy();
}

bool Object::isRemoved(const Behaviour& b) const {
  return b.removed_;
}

}  // namespace cake
