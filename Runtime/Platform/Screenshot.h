#pragma once
// Reads back what a renderer has drawn this frame and writes pictures as PNG.
#include <memory>
#include <string>

struct SDL_Renderer;

namespace rt {

class Texture;

class Screenshot final {
public:
    // The current target's pixels (pixel (0, 0) bottom-left, like screen points);
    // null, with a logged error, when they cannot be read.
    static std::shared_ptr<Texture> Capture(SDL_Renderer& renderer);
    // Writes a texture as PNG, making missing folders; false with a logged error.
    static bool WritePng(const Texture& texture, const std::string& path);
    // Capture + WritePng; logs the path written.
    static bool Save(SDL_Renderer& renderer, const std::string& path);
};

} // namespace rt
