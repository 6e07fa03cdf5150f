/*
 * Reads heap figures from glibc's allocator statistics and forwards the clean-up requests, with a
 * replaceable probe for the in-use figure.
 */
#include "Runtime/Core/Memory.h"

#include "Runtime/Core/ResourceStore.h"

#include <malloc.h>

#include <utility>

namespace rt {

namespace {
std::function<std::size_t()>& Probe() {
    static std::function<std::size_t()> probe;
    return probe;
}
} // namespace

void Memory::SetHeapProbe(std::function<std::size_t()> probe) { Probe() = std::move(probe); }

std::size_t Memory::HeapInUse() {
    // An empty function tests false, so the real statistics are used.
    if (Probe())
        return Probe()();
    struct mallinfo2 info = mallinfo2();
    // Blocks obtained through mmap are counted apart from the arena, hence the sum.
    return info.uordblks + info.hblkhd;
}

std::size_t Memory::HeapReserved() {
    struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

void Memory::Collect() { malloc_trim(0); }

int Memory::UnloadUnusedAssets() { return ResourceStore::Instance().UnloadUnused(); }

} // namespace rt
