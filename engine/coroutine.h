#pragma once
// The coroutine library's names, wherever the C++ library keeps them: <coroutine> in the C++20
// libraries, <experimental/coroutine> in older ones (libc++ 13, the browser build's).

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
