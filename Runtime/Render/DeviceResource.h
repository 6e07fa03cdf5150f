#pragma once
// Something that keeps copies on a renderer (SDL textures). A renderer's textures
// die with it, so whoever destroys an SDL renderer first asks every resource to
// drop what it made there; afterwards a resource rebuilds on its next use.
#include <cstddef>

struct SDL_Renderer;

namespace rt {

class DeviceResource {
public:
    DeviceResource();
    virtual ~DeviceResource();
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    // Drops every copy made on this renderer (all renderers when null).
    virtual void ReleaseDevice(SDL_Renderer* renderer) = 0;

    static void ReleaseAll(SDL_Renderer* renderer);
    static std::size_t LiveCount();
};

} // namespace rt
