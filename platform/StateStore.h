#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace cake {

/// Plain values kept by type for as long as their owner lives: each type has at most one value,
/// value-initialised on first use. The store owns them; callers hold references, which stay
/// valid through a reset (a reset assigns a fresh value in place).
class StateStore {
 public:
  /// The value of type T, value-initialised on the first call.
  template <class T>
  T& get() {
    auto& slot = slots_[typeid(T)];
    if (!slot) slot = std::make_unique<Slot<T>>();
    return static_cast<Slot<T>&>(*slot).value;
  }
  /// The value of type T, or null when none was made yet.
  template <class T>
  const T* find() const {
    auto it = slots_.find(typeid(T));
    return it == slots_.end() ? nullptr : &static_cast<const Slot<T>&>(*it->second).value;
  }
  /// Gives T a fresh value-initialised value as a whole (making it if it is not there yet).
  template <class T>
  void reset() {
    get<T>() = T{};
  }
  /// Gives every value made so far a fresh value-initialised value.
  void resetAll() {
    for (auto& entry : slots_) entry.second->reset();
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
    virtual void reset() = 0;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value{};
    void reset() override { value = T{}; }
  };
  std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> slots_;
};

}  // namespace cake
