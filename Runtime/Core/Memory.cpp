#include "Runtime/Core/Memory.h"

#include "Runtime/Core/ResourceStore.h"

#include <malloc.h>

namespace rt {

std::size_t Memory::HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t Memory::HeapReserved() {
    struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

void Memory::Collect() { malloc_trim(0); }

int Memory::UnloadUnusedAssets() { return ResourceStore::Instance().UnloadUnused(); }

} // namespace rt
