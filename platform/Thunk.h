#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace cake {

template <class Signature>
class Thunk;

/// A call to a small function object that copies as plain bytes: a lambda holding member
/// pointers, plain pointers or numbers. It is kept in place, so copying a thunk copies its
/// bytes and calling it is one indirect call. Unlike std::function, it makes no copy, move or
/// delete code, and no type name, for each kind of lambda held: the registry holds a few
/// hundred of them, and the page compiles each function of its code at its first call. A
/// default thunk is empty; calling an empty one is an error.
template <class R, class... A>
class Thunk<R(A...)> {
 public:
  /// The room a held function object may take.
  static constexpr std::size_t kBytes = 2 * sizeof(void*);

  /// An empty thunk.
  Thunk() = default;
  /// Holds fn, which must copy as plain bytes and fit in kBytes.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Thunk>>>
  Thunk(F fn) {
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a thunk holds only what copies as plain bytes");
    static_assert(sizeof(F) <= kBytes && alignof(F) <= alignof(void*), "too large for a thunk");
    ::new (static_cast<void*>(bytes_)) F(fn);
    call_ = [](const unsigned char* bytes, A... args) -> R {
      return (*std::launder(reinterpret_cast<const F*>(bytes)))(std::forward<A>(args)...);
    };
  }

  /// True when it holds a function object.
  explicit operator bool() const { return call_ != nullptr; }
  /// Calls the function object held.
  R operator()(A... args) const { return call_(bytes_, std::forward<A>(args)...); }

 private:
  alignas(void*) unsigned char bytes_[kBytes] = {};
  R (*call_)(const unsigned char*, A...) = nullptr;
};

}  // namespace cake
