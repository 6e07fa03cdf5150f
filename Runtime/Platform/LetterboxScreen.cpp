/*
 * Keeps an off-screen frame of one size and copies it, scaled and centred, onto a target of
 * another. Use makes the screen, the game's frame is drawn there, and ShowOn uploads its pixels to
 * a texture that is cached for one target renderer at a time.
 */
#include "Runtime/Platform/LetterboxScreen.h"

#include "Runtime/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace rt {

LetterboxScreen::~LetterboxScreen() { Release(); }

bool LetterboxScreen::Use(int width, int height) {
    if (screen_ && screen_->width() == width && screen_->height() == height)
        return true;
    // A new size also needs a new texture, so both go. If the new screen then fails, none is in
    // use.
    Release();
    auto made = std::make_unique<HeadlessScreen>(width, height);
    if (!made->ok())
        return false;
    screen_ = std::move(made);
    return true;
}

void LetterboxScreen::Release() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
    screen_.reset();
}

void LetterboxScreen::ShowOn(SDL_Renderer& target, int targetWidth, int targetHeight) {
    if (!screen_ || targetWidth < 1 || targetHeight < 1)
        return;
    const int w = screen_->width(), h = screen_->height();
    if (textureOwner_ != &target) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(&target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        // Noted even when the texture could not be made, so the error is logged once and not on
        // every frame; Release or another target allows a new try.
        textureOwner_ = &target;
        if (!texture_) {
            Log::Error("LetterboxScreen: cannot make a {0}x{1} texture: {2}", w, h, SDL_GetError());
            return;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
    if (!texture_)
        return;
    const SDL_Surface& frame = screen_->surface();
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch);
    // The smaller ratio fits both sides: 1280x720 on 1600x1200 gives min(1.25, 1.67) = 1.25, so
    // 1600x900 at (0, 150).
    const float scale = std::min(static_cast<float>(targetWidth) / static_cast<float>(w),
                                 static_cast<float>(targetHeight) / static_cast<float>(h));
    const int shownW = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int shownH = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    shownAt_ = {(targetWidth - shownW) / 2, (targetHeight - shownH) / 2, shownW, shownH};
    // shownAt_ counts from the corner of the whole target; a leftover render target or viewport
    // would misplace the picture.
    SDL_SetRenderTarget(&target, nullptr);
    SDL_RenderSetViewport(&target, nullptr);
    SDL_SetRenderDrawColor(&target, 0, 0, 0, 255);
    SDL_RenderClear(&target);
    SDL_RenderCopy(&target, texture_, nullptr, &shownAt_);
}

} // namespace rt
