#pragma once
// The coroutine types under one name: libc++ 14 (Emscripten's) has them only in
// <experimental/coroutine>, libstdc++ and newer libc++ in <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rt {
template <class P = void> using CoroutineHandle = std::coroutine_handle<P>;
using SuspendAlways = std::suspend_always;
} // namespace rt
#else
#include <experimental/coroutine>
namespace rt {
template <class P = void> using CoroutineHandle = std::experimental::coroutine_handle<P>;
using SuspendAlways = std::experimental::suspend_always;
} // namespace rt
#endif
