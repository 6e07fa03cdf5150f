#pragma once
// Whether this build may start threads. A web page served without cross-origin
// isolation has none, so the web build runs background work between frames
// (WorkerPool::RunQueued) and mixes sound on the main thread.
namespace rt {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

} // namespace rt
