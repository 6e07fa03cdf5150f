#pragma once
// Heap figures and the clean-up steps the memory monitor asks for.
#include <cstddef>

namespace rt {

class Memory final {
public:
    static std::size_t HeapInUse();    // bytes allocated and not yet freed
    static std::size_t HeapReserved(); // bytes the allocator holds from the system
    static void Collect();             // returns free heap memory to the system
    static int UnloadUnusedAssets();   // drops cached assets nothing holds
};

} // namespace rt
