// Render cost of one 1280x720 headless frame (software renderer) as the number of
// 32-pixel sprites grows: unrotated (plain copies), rotated, and scaled with and
// without the renderer's scaled copies; and the game's own fish pictures at the
// sizes fish are drawn in play (40 to 124 px wide, with alpha), beside bare SDL
// copying the same pictures at the same places in the same run; and a level's
// crowd of them on one screen, bigger kinds in front over the reef (FishCrowd). The
// counters of both are the runtime's milliseconds with and without hiding fish
// behind the opaque fish in front, bare SDL's, the ratio of the first to the last,
// and the sprites drawn and hidden.
#include "Content/Art/GameArt.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace {

enum class Kind { Unrotated, Rotated, RotatedSmooth, Scaled, ScaledBySdl };

// A round fish-like picture: opaque inside, transparent outside, smoothed edges.
std::shared_ptr<rt::Sprite> Picture(float pixelsPerUnit, rt::FilterMode filter) {
    rt::PixelImage img(32, 32);
    rt::ShapePainter p(img);
    p.FillEllipse(15, 16, 13, 9, 0, rt::Solid(rt::Color::FromHex(0xFF8A1E)));
    std::vector<rt::Vec2> tail{{25, 16}, {31, 24}, {31, 8}};
    p.FillPolygon(tail, rt::Solid(rt::Color::FromHex(0xE0561B)));
    p.FillCircle(8, 18, 2.5f, rt::Solid(rt::Color::White()));
    auto tex = rt::Texture::FromPixels(32, 32, img.ToColor32());
    tex->SetFilter(filter);
    tex->Commit();
    return rt::Sprite::Whole(tex, pixelsPerUnit);
}

void RenderFrame(benchmark::State& state, Kind kind) {
    const int count = static_cast<int>(state.range(0));
    rt::Host host;
    rt::Screen::SetSize(1280, 720);
    rt::HeadlessScreen screen(1280, 720);
    auto& renderer = host.Module<rt::Renderer>();
    renderer.Attach(screen.sdl(), &screen.surface());
    renderer.SetScaledCopies(kind != Kind::ScaledBySdl);

    auto& camObj = host.scene().CreateObject("camera");
    camObj.transform().SetPosition(rt::Vec3(0, 0, -10));
    camObj.AddComponent<rt::Camera>().orthographicSize = 5; // 72 pixels a unit
    // 32 pixels drawn at scale 1.
    auto sprite = Picture(72, kind == Kind::RotatedSmooth ? rt::FilterMode::Linear : rt::FilterMode::Point);
    rt::Random::Seed(7);
    for (int i = 0; i < count; ++i) {
        auto& o = host.scene().CreateObject("fish");
        o.transform().SetPosition(
            rt::Vec3(rt::Random::Range(-8.6f, 8.6f), rt::Random::Range(-4.8f, 4.8f), 0));
        if (kind == Kind::Rotated || kind == Kind::RotatedSmooth)
            o.transform().SetLocalRotation(rt::Random::Range(1.0f, 359.0f));
        if (kind == Kind::Scaled || kind == Kind::ScaledBySdl)
            o.transform().SetLocalScale(rt::Vec3(1.4f, 1.4f, 1));
        auto& r = o.AddComponent<rt::SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = i % 2 == 1;
    }
    host.Frame(1.0f / 60); // creation and start callbacks out of the way
    for (auto _ : state)
        renderer.Render();
    state.counters["sprites"] = renderer.stats().drawn;
    renderer.Detach();
}

// Fish of the game's five kinds, 40 to 124 px wide (or all one width), facing
// either way, as play draws them; every frame is also drawn by bare SDL copying
// the same scaled pictures, in the screen's format, to the same places. A crowd is
// drawn as a level draws it: each kind at one size, bigger kinds in front, over the
// reef's picture.
void DrawFish(benchmark::State& state, int count, int fixedWidth, bool crowd) {
    rt::Host host;
    rt::Screen::SetSize(1280, 720);
    rt::HeadlessScreen screen(1280, 720);
    auto& renderer = host.Module<rt::Renderer>();
    renderer.Attach(screen.sdl(), &screen.surface());
    auto& camObj = host.scene().CreateObject("camera");
    camObj.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& camera = camObj.AddComponent<rt::Camera>();
    camera.orthographicSize = 5; // 72 pixels a unit
    std::vector<std::shared_ptr<rt::Sprite>> kinds;
    for (const char* name : {"fish_1", "fish_2", "fish_3", "fish_4", "fish_5"})
        kinds.push_back(game::GameArt::Sprite(name));
    struct Bare {
        SDL_Texture* texture;
        SDL_Rect rect;
    };
    std::vector<Bare> bare;
    if (crowd) {
        auto& backdrop = host.scene().CreateObject("backdrop");
        auto& r = backdrop.AddComponent<rt::SpriteRenderer>();
        r.sprite = game::GameArt::Sprite("bg_reef_wide");
        const rt::Vec2 size = r.sprite->worldSize();
        const float cover = std::max(17.9f / size.x, 10.1f / size.y);
        backdrop.transform().SetLocalScale(rt::Vec3(cover, cover, 1));
    }
    rt::Random::Seed(7);
    for (int i = 0; i < count; ++i) {
        const std::size_t kind = static_cast<std::size_t>(i) % kinds.size();
        const auto& sprite = kinds[kind];
        const int width = fixedWidth > 0 ? fixedWidth
                          : crowd        ? 40 + 21 * static_cast<int>(kind)
                                         : 40 + (i * 37) % 85; // 40 .. 124 px
        const float scale = static_cast<float>(width) / (sprite->localBounds().width * 72);
        auto& o = host.scene().CreateObject("fish");
        o.transform().SetPosition(
            rt::Vec3(rt::Random::Range(-8.6f, 8.6f), rt::Random::Range(-4.8f, 4.8f), 0));
        o.transform().SetLocalScale(rt::Vec3(scale, scale, 1));
        auto& r = o.AddComponent<rt::SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = i % 2 == 1;
        if (crowd)
            r.sortingOrder = static_cast<int>(kind) + 1;
    }
    host.Frame(1.0f / 60);
    renderer.Render();
    // Bare SDL: the copies the runtime made, each drawn where the runtime drew it, in
    // the same order.
    for (auto* r : renderer.DrawList(camera)) {
        const rt::Affine2 m = r->transform().WorldMatrix();
        rt::Rect l = r->localBounds();
        const float k = 72;
        const float w = l.width * std::fabs(m.a) * k, h = l.height * std::fabs(m.d) * k;
        rt::ScaledCopyKey key{r->sprite->pixelRect(),
                              static_cast<int>(std::lround(w)),
                              static_cast<int>(std::lround(h)),
                              r->flipX,
                              false,
                              {255, 255, 255, 255}};
        // In the screen's own format: the fastest plain copy SDL has for it.
        std::vector<rt::Color32> px;
        const bool opaque = rt::PixelResampler::Resample(*r->sprite->texture(), key, px);
        std::vector<Uint32> argb;
        for (const rt::Color32& c : px)
            argb.push_back(Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b);
        SDL_Texture* t = SDL_CreateTexture(&screen.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           key.width, key.height);
        SDL_UpdateTexture(t, nullptr, argb.data(), key.width * 4);
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const float x = (m.tx + l.x * m.a) * k + 640, y = 360 - (m.ty + l.yMax() * m.d) * k;
        bare.push_back({t, {static_cast<int>(x), static_cast<int>(y), key.width, key.height}});
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, unhidden = 0, sdl = 0;
    rt::Renderer::Stats stats;
    // Each frame is drawn with and without hiding, in turns first: the first draw after
    // bare SDL's finds the caches colder.
    auto timed = [&](bool hiding) {
        renderer.SetOcclusionCulling(hiding);
        auto t0 = Clock::now();
        renderer.Render();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        (hiding ? ours : unhidden) += seconds;
        if (hiding)
            stats = renderer.stats();
        return seconds;
    };
    bool hidingFirst = true;
    for (auto _ : state) {
        double frame = 0;
        for (bool hiding : {hidingFirst, !hidingFirst}) {
            const double seconds = timed(hiding);
            frame += hiding ? seconds : 0;
        }
        hidingFirst = !hidingFirst;
        auto t2 = Clock::now();
        SDL_RenderClear(&screen.sdl());
        for (const Bare& b : bare)
            SDL_RenderCopy(&screen.sdl(), b.texture, nullptr, &b.rect);
        SDL_RenderFlush(&screen.sdl());
        sdl += std::chrono::duration<double>(Clock::now() - t2).count();
        state.SetIterationTime(frame);
    }
    renderer.SetOcclusionCulling(true);
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n * 1e3;
    state.counters["unhidden_ms"] = unhidden / n * 1e3;
    state.counters["bare_sdl_ms"] = sdl / n * 1e3;
    state.counters["ratio"] = sdl > 0 ? ours / sdl : 0;
    state.counters["sprites"] = stats.drawn;
    state.counters["hidden"] = stats.occluded;
    for (const Bare& b : bare)
        SDL_DestroyTexture(b.texture);
    renderer.Detach();
}

void FishSized(benchmark::State& state) {
    DrawFish(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}

void FishCrowd(benchmark::State& state) { DrawFish(state, static_cast<int>(state.range(0)), 0, true); }

} // namespace

// {count, width}: width 0 draws the sizes of play; 32 the small case beside them.
BENCHMARK(FishSized)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 32})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A level's crowd on one screen: at 10,000 the fish lie dozens deep.
BENCHMARK(FishCrowd)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, Unrotated, Kind::Unrotated)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, Rotated, Kind::Rotated)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, RotatedSmooth, Kind::RotatedSmooth)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, ScaledWithCopies, Kind::Scaled)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, ScaledBySdl, Kind::ScaledBySdl)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
