#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Components.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Particles.h"

namespace cake {

class Behaviour;
class World;

/// A named object of a scene: a transform in a hierarchy, optional components and behaviours.
/// The world owns every object; hold an ObjectHandle, not a pointer, across frames.
class Object {
 public:
  /// Made by the world only (World::create).
  Object(World& world, ObjectHandle handle, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The world that owns this object.
  World& world() const { return *world_; }
  /// This object's weak handle.
  ObjectHandle handle() const { return handle_; }
  /// Grows with every object the world makes: later-made objects have larger numbers.
  uint64_t creationOrder() const { return created_; }

  /// The object's name.
  const std::string& name() const { return name_; }
  /// Renames the object; find-by-name follows at once.
  void setName(std::string name);
  /// The tag ("Player" marks the mould carrier).
  const std::string& tag() const { return tag_; }
  /// Sets the tag.
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// The collision layer index.
  int layer() const { return layer_; }
  /// Moves the object to another collision layer.
  void setLayer(int layer) { layer_ = layer; }

  /// The object's own active flag.
  bool activeSelf() const { return active_; }
  /// True when this object and all its parents are active.
  bool activeInHierarchy() const;
  /// Shows (true) or hides (false) the object and everything under it.
  void setActive(bool on) { active_ = on; }
  /// True once destroy was asked for; such an object takes no more calls.
  bool destroying() const { return destroying_; }
  /// True when the object survives scene loads (itself or through a kept-alive root).
  bool keptAlive() const;

  /// The parent, or null for a root object.
  Object* parent() const;
  /// Number of children.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at index i, or null when out of range.
  Object* child(int i) const;
  /// Index of this object among its parent's children (or among roots: -1).
  int siblingIndex() const;
  /// Puts the object under parent (null: make it a root), keeping its world pose by default.
  void setParent(Object* parent, bool keepWorldPose = true);

  /// Local position relative to the parent.
  Vec3 localPosition() const { return localPos_; }
  /// Sets the local position.
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  /// Local rotation about z in degrees.
  float localRotation() const { return localRot_; }
  /// Sets the local rotation about z in degrees.
  void setLocalRotation(float deg) { localRot_ = deg; }
  /// Local scale.
  Vec3 localScale() const { return localScale_; }
  /// Sets the local scale.
  void setLocalScale(Vec3 s) { localScale_ = s; }
  /// Sets a uniform local scale.
  void setLocalScale(float s) { localScale_ = {s, s, s}; }
  /// World position.
  Vec3 position() const;
  /// Sets the world position (the local position follows from the parent).
  void setPosition(Vec3 p);
  /// World rotation about z in degrees.
  float rotation() const;
  /// Sets the world rotation about z in degrees.
  void setRotation(float deg);
  /// World scale (per axis, from the composed transform).
  Vec3 lossyScale() const;
  /// The local-to-world transform.
  Affine worldMatrix() const;
  /// The local transform.
  Affine localMatrix() const { return Affine::trs(localPos_, localRot_, localScale_); }
  /// True when this object is, or lies under, a canvas (an on-screen interface element).
  bool isUi() const;

  // Components. Each object holds at most one of each; the object owns them.
  std::optional<Sprite> sprite;
  std::optional<Collider> collider;
  std::optional<Button> button;
  std::optional<Text> text;
  std::optional<Camera> camera;
  std::optional<Canvas> canvas;
  std::optional<UiRect> rect;
  std::optional<SoundSource> sound;
  std::optional<Animator> animator;
  std::optional<ParticleSystem> particles;

  /// The behaviours on this object, in the order they were added.
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  /// The first behaviour of type T, or null. Behaviours being removed are skipped.
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !isRemoved(*b)) return t;
    return nullptr;
  }
  /// The first behaviour whose registered class name is className, or null.
  Behaviour* getByClass(const std::string& className) const;
  /// Attaches a new behaviour of type T (registered class) and calls its awake at once.
  template <class T>
  T& add() {
    auto p = std::make_unique<T>();
    T& ref = *p;
    attach(std::move(p));
    return ref;
  }
  /// Attaches a behaviour made elsewhere (content loading, cloning); calls its awake.
  Behaviour& attach(std::unique_ptr<Behaviour> b);
  /// Attaches a behaviour without calling awake (the loader wakes a scene's behaviours together).
  Behaviour& attachQuiet(std::unique_ptr<Behaviour> b);
  /// Removes a behaviour at the end of the frame; it gets no more calls from now on.
  void remove(Behaviour& b);
  /// Removes the first behaviour of type T, if any.
  template <class T>
  void remove() {
    if (T* t = get<T>()) remove(*t);
  }

 private:
  friend class World;
  bool isRemoved(const Behaviour& b) const;

  World* world_;
  ObjectHandle handle_;
  uint64_t created_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroying_ = false;
  bool keepAlive_ = false;
  ObjectHandle parent_;
  std::vector<ObjectHandle> children_;
  Vec3 localPos_;
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace cake
