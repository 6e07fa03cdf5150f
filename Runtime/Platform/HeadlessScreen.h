#pragma once
// A drawing surface without any display: an SDL software renderer on a surface in
// memory. Needs no video driver (works with none at all) and gives the same pixels
// on every machine.
#include <SDL.h>

#include <memory>
#include <string>

namespace rt {

class Texture;

class HeadlessScreen final {
public:
    HeadlessScreen(int width, int height);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // False (after a logged error) when the surface or renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer& sdl() const { return *renderer_; }
    SDL_Surface& surface() const { return *surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace rt
