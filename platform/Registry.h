#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/FieldCodec.h"
#include "platform/StateStore.h"
#include "platform/Thunk.h"

namespace cake {

/// The states a world keeps (for the fields declared on them).
const StateStore& statesOf(const World& world);

/// One declared field of a behaviour class: an instance field or a class-level field.
struct FieldInfo {
  std::string name;
  bool classLevel = false;
  bool readOnly = false;  ///< readable by the driver, not settable from content
  /// Reads the value (behaviour is null for class-level fields).
  Thunk<Json(const Behaviour*, const World&)> read;
  /// Writes a content value; returns what is wrong with it, or an empty string.
  Thunk<std::string(Behaviour*, const Json&, RefResolver&)> write;
  /// For object-reference fields: the object held (the driver's `field` target).
  Thunk<ObjectHandle(const Behaviour*)> objectOf;
};

/// Which field types hold one object reference.
template <class V>
struct HoldsObject : std::false_type {
  static ObjectHandle of(const V&) { return {}; }
};
template <>
struct HoldsObject<ObjectHandle> : std::true_type {
  static ObjectHandle of(const ObjectHandle& h) { return h; }
};
template <class T>
struct HoldsObject<Ref<T>> : std::true_type {
  static ObjectHandle of(const Ref<T>& r) { return r.object; }
};

/// One operation callable by name: from button bindings, delayed calls and animation events.
struct OperationInfo {
  std::string name;
  bool takesInt = false;
  Thunk<void(Behaviour&, int)> call;
};

/// A registered behaviour class: its name, how to make it, its fields and operations.
class ClassInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  Thunk<std::unique_ptr<Behaviour>()> create;  ///< empty for a plain class
  Thunk<std::unique_ptr<Behaviour>(const Behaviour&)> copy;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<std::string> invokes;  ///< operations its code calls later by name

  /// The field of that name, or null.
  const FieldInfo* field(const std::string& n) const;
  /// The operation of that name, or null.
  const OperationInfo* operation(const std::string& n) const;
};

/// Declares the fields and operations of one class T, fluently.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// Declares an instance field readable by the driver and settable from content.
  template <class V>
  ClassBuilder& field(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](const Behaviour* b, const World& w) {
      return Codec<V>::encode(static_cast<const T*>(b)->*member, w);
    };
    f.write = [member](Behaviour* b, const Json& j, RefResolver& r) {
      return Codec<V>::decode(j, static_cast<T*>(b)->*member, r);
    };
    if constexpr (HoldsObject<V>::value)
      f.objectOf = [member](const Behaviour* b) {
        return HoldsObject<V>::of(static_cast<const T*>(b)->*member);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// Declares a class-level (process-wide) field, read as "Class.Field".
  template <class V>
  ClassBuilder& classField(std::string name, V* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.classLevel = true;
    f.read = [variable](const Behaviour*, const World& w) {
      return Codec<V>::encode(*variable, w);
    };
    f.write = [variable](Behaviour*, const Json& j, RefResolver& r) {
      return Codec<V>::decode(j, *variable, r);
    };
    if constexpr (HoldsObject<V>::value)
      f.objectOf = [variable](const Behaviour*) { return HoldsObject<V>::of(*variable); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// Declares a process-wide value that the driver reads as "Class.Field" and content cannot
  /// set (fields of a plain object that the game makes on first use).
  ClassBuilder& classValue(std::string name, Json (*fn)()) {
    FieldInfo f;
    f.name = std::move(name);
    f.classLevel = true;
    f.readOnly = true;
    f.read = [fn](const Behaviour*, const World&) { return fn(); };
    f.write = [](Behaviour*, const Json&, RefResolver&) { return std::string("read-only field"); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// Declares a class-level field kept in the world's state S, read as "Class.Field" through the
  /// world it is asked in (a world without an S yet reads S's initial value); only the game
  /// sets it, content cannot.
  template <class S, class V>
  ClassBuilder& stateField(std::string name, V S::*member) {
    return stateValue<S>(std::move(name), [member](const S& s) -> const V& { return s.*member; });
  }
  /// As above, for the field of one group of the state S (S::group.member).
  template <class S, class G, class V>
  ClassBuilder& stateField(std::string name, G S::*group, V G::*member) {
    return stateValue<S>(std::move(name),
                         [group, member](const S& s) -> const V& { return s.*group.*member; });
  }
  /// Declares a value the driver can read that content cannot set (callbacks, buffers).
  ClassBuilder& readOnly(std::string name, Json (*fn)(const T&, const World&)) {
    FieldInfo f;
    f.name = std::move(name);
    f.readOnly = true;
    f.read = [fn](const Behaviour* b, const World& w) { return fn(*static_cast<const T*>(b), w); };
    f.write = [](Behaviour*, const Json&, RefResolver&) { return std::string("read-only field"); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// Declares that the class's code calls this operation of its own by name after a delay;
  /// the content check fails when the class offers no such operation.
  ClassBuilder& invokes(std::string name) {
    info_.invokes.push_back(std::move(name));
    return *this;
  }
  /// Declares an operation without arguments.
  ClassBuilder& operation(std::string name, void (T::*fn)()) {
    info_.operations.push_back(
        {std::move(name), false, [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  /// Declares an operation taking one int (a choice button passes its number).
  ClassBuilder& operation(std::string name, void (T::*fn)(int)) {
    info_.operations.push_back(
        {std::move(name), true, [fn](Behaviour& b, int a) { (static_cast<T&>(b).*fn)(a); }});
    return *this;
  }

 private:
  template <class S, class Get>
  ClassBuilder& stateValue(std::string name, Get get) {
    using V = std::decay_t<decltype(get(std::declval<const S&>()))>;
    FieldInfo f;
    f.name = std::move(name);
    f.classLevel = true;
    f.readOnly = true;
    f.read = [get](const Behaviour*, const World& w) {
      if (const S* s = statesOf(w).find<S>()) return Codec<V>::encode(get(*s), w);
      return Codec<V>::encode(get(S{}), w);
    };
    f.write = [](Behaviour*, const Json&, RefResolver&) {
      return std::string("set by the game, not by content");
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  ClassInfo& info_;
};

/// Every behaviour class the game knows, by name and by C++ type.
class Registry {
 public:
  /// Registers class T under name; T must be default-constructible and copyable.
  template <class T>
  ClassBuilder<T> add(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
    info->copy = [](const Behaviour& b) {
      return std::unique_ptr<Behaviour>(std::make_unique<T>(static_cast<const T&>(b)));
    };
    ClassInfo& ref = *info;
    byType_[info->type] = &ref;
    byName_[name] = &ref;
    classes_.push_back(std::move(info));
    return ClassBuilder<T>(ref);
  }
  /// Registers a plain class T (not a behaviour: content cannot place one) under name, so that
  /// the driver can read its process-wide values.
  template <class T>
  ClassBuilder<T> addPlain(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    ClassInfo& ref = *info;
    byName_[name] = &ref;
    classes_.push_back(std::move(info));
    return ClassBuilder<T>(ref);
  }
  /// The class registered under name, or null.
  const ClassInfo* find(const std::string& name) const;
  /// The class registered for a C++ type, or null.
  const ClassInfo* find(std::type_index type) const;
  /// Every registered class, in registration order.
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::unordered_map<std::string, ClassInfo*> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

}  // namespace cake
