#pragma once

// C++20 coroutines for every toolchain the game builds with. The browser's libc++ 13 has only
// the experimental header; its pieces are the same, so they are named into std here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
