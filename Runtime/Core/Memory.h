#pragma once
// Heap figures and the clean-up steps the memory monitor asks for.
#include <cstddef>
#include <functional>

namespace rt {

class Memory final {
public:
    static std::size_t HeapInUse();    // bytes allocated and not yet freed
    static std::size_t HeapReserved(); // bytes the allocator holds from the system
    static void Collect();             // returns free heap memory to the system
    static int UnloadUnusedAssets();   // drops cached assets nothing holds

    // Replaces the figure HeapInUse reports (tests of heap watchers); empty restores it.
    static void SetHeapProbe(std::function<std::size_t()> probe);
};

} // namespace rt
