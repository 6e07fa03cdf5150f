#pragma once
// A game screen of a size of its own inside a window (or headless screen) of another:
// the frame is drawn off screen at that size and shown scaled to fit, with black bars.
// A played-back run keeps the screen it was recorded on this way, whatever the window.
#include "Runtime/Platform/HeadlessScreen.h"

#include <SDL.h>

#include <memory>

namespace rt {

class LetterboxScreen final {
public:
    LetterboxScreen() = default;
    ~LetterboxScreen();
    LetterboxScreen(const LetterboxScreen&) = delete;
    LetterboxScreen& operator=(const LetterboxScreen&) = delete;

    // Makes (or keeps) the off-screen screen of this size; false when it cannot be made.
    bool Use(int width, int height);
    bool inUse() const { return screen_ != nullptr; }
    HeadlessScreen& screen() const { return *screen_; }
    // Lets go of it (and of what it made on a target).
    void Release();

    // Shows the off-screen frame scaled to fit a target of this many pixels.
    void ShowOn(SDL_Renderer& target, int targetWidth, int targetHeight);
    // Where the frame went on the target, in its pixels (top-left origin).
    const SDL_Rect& shownAt() const { return shownAt_; }

private:
    std::unique_ptr<HeadlessScreen> screen_;
    SDL_Renderer* textureOwner_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect shownAt_{};
};

} // namespace rt
