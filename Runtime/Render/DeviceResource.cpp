#include "Runtime/Render/DeviceResource.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rt {

namespace {
// Main thread only, like the rest of the runtime.
std::vector<DeviceResource*>& Registry() {
    static std::vector<DeviceResource*> all;
    return all;
}
} // namespace

DeviceResource::DeviceResource() { Registry().push_back(this); }

DeviceResource::~DeviceResource() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

void DeviceResource::ReleaseAll(SDL_Renderer* renderer) {
    for (DeviceResource* r : Registry())
        r->ReleaseDevice(renderer);
}

std::size_t DeviceResource::LiveCount() { return Registry().size(); }

} // namespace rt
