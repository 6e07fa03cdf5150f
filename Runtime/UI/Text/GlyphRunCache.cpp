/*
 * Draws lines of text as white textures for one renderer and keeps them in least-recently-used
 * order. Get looks up font and text in index_, moves a hit to the front of lru_, and on a miss has
 * Rasterise draw the run before Trim sheds old ones. The list owns the textures and pixels while
 * index_ holds iterators into it, so entries leave through Destroy, which keeps both and the
 * statistics in step.
 */
#include "Runtime/UI/Text/GlyphRunCache.h"

#include "Runtime/Core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace rt {

std::size_t GlyphRunCache::KeyHash::operator()(const Key& k) const {
    return FontRequestHash{}(k.font) ^ (std::hash<std::string>{}(k.text) * 1099511628211ULL);
}

GlyphRunCache::GlyphRunCache(FontLibrary& fonts, Limits limits) : fonts_(fonts), limits_(limits) {}

GlyphRunCache::~GlyphRunCache() { Clear(); }

void GlyphRunCache::Clear() {
    while (!lru_.empty())
        Destroy(std::prev(lru_.end()));
    renderer_ = nullptr;
}

void GlyphRunCache::Destroy(Lru::iterator it) {
    if (it->run.texture) {
        SDL_DestroyTexture(it->run.texture);
        // Gives back what Rasterise added. A 100 by 20 run counts 8000 bytes for its texture and
        // 8000 more if its pixels are kept.
        stats_.bytes -= static_cast<std::size_t>(it->run.width) * it->run.height * 4;
    }
    if (it->run.pixels) {
        SDL_FreeSurface(const_cast<SDL_Surface*>(it->run.pixels));
        stats_.bytes -= static_cast<std::size_t>(it->run.width) * it->run.height * 4;
    }
    // The index goes first, because the key it is erased by lives in the list node.
    index_.erase(it->key);
    lru_.erase(it);
    stats_.runs = lru_.size();
}

void GlyphRunCache::SetLimits(Limits limits) {
    limits_ = limits;
    Trim();
}

void GlyphRunCache::Trim() {
    // The newest run always stays, even when it alone is over the limits.
    while (lru_.size() > 1 && (lru_.size() > limits_.maxRuns || stats_.bytes > limits_.maxBytes)) {
        Destroy(std::prev(lru_.end()));
        ++stats_.evictions;
    }
}

GlyphRun GlyphRunCache::Get(SDL_Renderer* renderer, const FontRequest& font, std::string_view text) {
    if (!renderer || text.empty())
        return {};
    if (renderer != renderer_) {
        Clear();
        renderer_ = renderer;
        SDL_RendererInfo info{};
        // Asked once per renderer; a failed query counts as not software, so no pixels are kept.
        keepPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    probe_.font = font;
    probe_.text.assign(text);
    auto found = index_.find(probe_);
    if (found != index_.end()) {
        ++stats_.hits;
        // Splicing relinks the node without copying it, so the iterator stored in index_ stays
        // valid.
        lru_.splice(lru_.begin(), lru_, found->second);
        return found->second->run;
    }
    // Failures are cached too, so a text that cannot be drawn is reported once.
    GlyphRun run = Rasterise(renderer, font, probe_.text);
    lru_.push_front({probe_, run});
    index_.emplace(probe_, lru_.begin());
    stats_.runs = lru_.size();
    // Trimming spares the front entry, so the textures and pixels in the returned copy are still
    // alive.
    Trim();
    return run;
}

GlyphRun GlyphRunCache::Rasterise(SDL_Renderer* renderer, const FontRequest& font, const std::string& text) {
    TTF_Font* ttf = fonts_.Get(font);
    if (!ttf)
        return {};
    ++stats_.rasterisations;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error("Text: could not rasterise \"{0}\": {1}", text, TTF_GetError());
        return {};
    }
    GlyphRun run;
    run.texture = SDL_CreateTextureFromSurface(renderer, surface);
    run.width = surface->w;
    run.height = surface->h;
    if (!run.texture) {
        Log::Error("Text: could not make a texture for \"{0}\" ({1}×{2}): {3}", text, run.width, run.height,
                   SDL_GetError());
        SDL_FreeSurface(surface);
        // Leaves before any bytes are counted, so a failed run takes up a slot but no memory in
        // the statistics.
        return {};
    }
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    stats_.bytes += static_cast<std::size_t>(run.width) * run.height * 4;
    if (keepPixels_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        // A failed conversion leaves null here: the run keeps its texture and merely goes without
        // pixels.
        surface = argb;
    }
    if (keepPixels_ && surface) {
        run.pixels = surface;
        stats_.bytes += static_cast<std::size_t>(run.width) * run.height * 4;
    } else {
        SDL_FreeSurface(surface);
    }
    return run;
}

} // namespace rt
