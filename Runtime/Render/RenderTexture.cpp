/*
 * Keeps an SDL target texture that belongs to one renderer at a time. Prepare makes it when first
 * asked and hands back the same one after that; a call with another renderer first destroys it,
 * since SDL textures cannot be used across renderers. texture_ and owner_ are set and cleared
 * together, and ReadPixels answers only for the owning renderer.
 */
#include "Runtime/Render/RenderTexture.h"

#include "Runtime/Core/Log.h"

#include <SDL.h>

namespace rt {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
        Log::Error("RenderTexture: cannot make render texture {0} of {1}x{2} pixels (each side 1 to {3})",
                   name, width, height, Texture::kMaxSide);
        return nullptr;
    }
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, std::move(name)));
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {}

RenderTexture::~RenderTexture() { ReleaseDevice(nullptr); }

// Without a texture the mode is only remembered; Prepare applies it to a new one.
void RenderTexture::SetFilter(FilterMode mode) {
    filter_ = mode;
    if (texture_)
        SDL_SetTextureScaleMode(texture_,
                                mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* RenderTexture::Prepare(SDL_Renderer& renderer) {
    if (owner_ && owner_ != &renderer)
        ReleaseDevice(owner_);
    if (texture_)
        return texture_;
    texture_ =
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    // owner_ stays null after a refusal, so the next call tries again.
    if (!texture_) {
        Log::Error("RenderTexture: the renderer refused render texture {0} of {1}x{2}: {3}", name_, width_,
                   height_, SDL_GetError());
        return nullptr;
    }
    owner_ = &renderer;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SetFilter(filter_);
    return texture_;
}

std::shared_ptr<Texture> RenderTexture::ReadPixels(SDL_Renderer& renderer) {
    if (!texture_ || owner_ != &renderer)
        return nullptr;
    // The caller's target is put back before the result is looked at, so both outcomes leave it as
    // it was.
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer);
    SDL_SetRenderTarget(&renderer, texture_);
    std::vector<Color32> topDown(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    int ok = SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), width_ * 4);
    SDL_SetRenderTarget(&renderer, previous);
    if (ok != 0) {
        Log::Error("RenderTexture: cannot read render texture {0}: {1}", name_, SDL_GetError());
        return nullptr;
    }
    return Texture::FromTopDown(width_, height_, topDown, name_);
}

// Null means whichever renderer owns the texture; a renderer other than the owner leaves it alone.
void RenderTexture::ReleaseDevice(SDL_Renderer* renderer) {
    if (!owner_ || (renderer && renderer != owner_))
        return;
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

} // namespace rt
