/*
 * Pairs a 32-bit surface in memory with a software renderer that draws into it. If either cannot
 * be made, the renderer stays null, which is what ok() tests.
 */
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Input/Screen.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Render/DeviceResource.h"

namespace rt {

HeadlessScreen::HeadlessScreen(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error("HeadlessScreen: cannot make a {0}x{1} surface: {2}", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        Log::Error("HeadlessScreen: cannot make a software renderer: {0}", SDL_GetError());
}

HeadlessScreen::~HeadlessScreen() {
    if (renderer_) {
        // Order matters: what was made on the renderer goes before it, and the renderer before the
        // surface it draws into.
        DeviceResource::ReleaseAll(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_)
        SDL_FreeSurface(surface_);
}

} // namespace rt
