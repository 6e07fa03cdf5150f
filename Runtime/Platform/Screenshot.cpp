#include "Runtime/Platform/Screenshot.h"

#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace rt {

std::shared_ptr<Texture> Screenshot::Capture(SDL_Renderer& renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w < 1 || h < 1) {
        Log::Error("Screenshot: cannot tell the size of the picture: {0}", SDL_GetError());
        return nullptr;
    }
    // The output size is that of the whole target; reading needs the full viewport.
    SDL_Rect viewport;
    SDL_RenderGetViewport(&renderer, &viewport);
    SDL_RenderSetViewport(&renderer, nullptr);
    std::vector<Color32> topDown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    int result = SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4);
    // Put back before the result is checked, so a failed read leaves the caller's viewport in
    // place too.
    SDL_RenderSetViewport(&renderer, &viewport);
    if (result != 0) {
        Log::Error("Screenshot: cannot read the pixels: {0}", SDL_GetError());
        return nullptr;
    }
    // A window has no use for alpha: store the picture opaque.
    for (Color32& p : topDown)
        p.a = 255;
    return Texture::FromTopDown(w, h, topDown, "screenshot");
}

bool Screenshot::WritePng(const Texture& texture, const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    const int w = texture.width(), h = texture.height();
    const auto& px = texture.pixels32();
    // PNG rows go top down; the texture's rows go bottom up.
    std::vector<Color32> topDown(px.size());
    for (int r = 0; r < h; ++r)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(h - 1 - r) * w, w,
                    topDown.begin() + static_cast<std::ptrdiff_t>(r) * w);
    // Encoded in memory first: written straight to the file, a failing write would go unnoticed.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    std::string error;
    if (!stbi_write_png_to_func(append, &png, w, h, 4, topDown.data(), w * 4)) {
        Log::Error("Screenshot: cannot encode {0}", path);
        return false;
    }
    if (!WriteWholeFile(path, png, error)) {
        Log::Error("Screenshot: cannot write {0}: {1}", path, error);
        return false;
    }
    return true;
}

bool Screenshot::Save(SDL_Renderer& renderer, const std::string& path) {
    auto picture = Capture(renderer);
    if (!picture || !WritePng(*picture, path))
        return false;
    Log::Info("Screenshot: saved {0}", path);
    return true;
}

} // namespace rt
