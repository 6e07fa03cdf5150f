#include "Runtime/Render/DeviceResource.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rt {

namespace {
// Main thread only, like the rest of the runtime. Never destroyed: textures held
// in other statics (caches) may outlive any static of this file at exit.
std::vector<DeviceResource*>& Registry() {
    static auto* all = new std::vector<DeviceResource*>();
    return *all;
}
} // namespace

DeviceResource::DeviceResource() { Registry().push_back(this); }

DeviceResource::~DeviceResource() {
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end())
        all.erase(it);
}

void DeviceResource::ReleaseAll(SDL_Renderer* renderer) {
    for (DeviceResource* r : Registry())
        r->ReleaseDevice(renderer);
}

std::size_t DeviceResource::LiveCount() { return Registry().size(); }

} // namespace rt
