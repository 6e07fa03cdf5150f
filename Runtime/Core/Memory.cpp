/*
 * Reads the C library allocator's own statistics for the heap figures and passes clean-up requests
 * on, to malloc_trim for free memory and to the resource store for cached assets. A probe, once
 * set, replaces the in-use figure only; the reserved figure keeps coming from the allocator.
 */
#include "Runtime/Core/Memory.h"

#include "Runtime/Core/ResourceStore.h"

#include <malloc.h>

#include <utility>

namespace rt {

namespace {
#ifdef __EMSCRIPTEN__
// Emscripten's malloc reports through the older call, with int fields.
using MallocInfo = struct mallinfo;
MallocInfo ReadMallocInfo() { return mallinfo(); }
#else
using MallocInfo = struct mallinfo2;
MallocInfo ReadMallocInfo() { return mallinfo2(); }
#endif

std::function<std::size_t()>& Probe() {
    static std::function<std::size_t()> probe;
    return probe;
}
} // namespace

void Memory::SetHeapProbe(std::function<std::size_t()> probe) { Probe() = std::move(probe); }

std::size_t Memory::HeapInUse() {
    if (Probe())
        return Probe()();
    const MallocInfo info = ReadMallocInfo();
    // Blocks mapped straight from the system are counted in hblkhd and not in uordblks, so the two
    // are added; HeapReserved adds hblkhd to arena likewise.
    return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
}

std::size_t Memory::HeapReserved() {
    const MallocInfo info = ReadMallocInfo();
    return static_cast<std::size_t>(info.arena) + static_cast<std::size_t>(info.hblkhd);
}

void Memory::Collect() {
#ifndef __EMSCRIPTEN__ // a page's memory never shrinks
    malloc_trim(0);
#endif
}

int Memory::UnloadUnusedAssets() { return ResourceStore::Instance().UnloadUnused(); }

} // namespace rt
