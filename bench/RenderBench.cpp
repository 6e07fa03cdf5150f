// Render cost of one 1280x720 headless frame (software renderer) as the number of
// 32-pixel sprites grows: unrotated (plain copies), rotated, and scaled with and
// without the renderer's scaled copies, rotated ones beside SDL's own rotated copy
// (SDL_RenderCopyEx of the same picture at the same places and angles); and the
// game's own fish at the sizes "1-1" draws them at 720 pixels (measured from the
// fish templates and the level's camera: FishSized), and a level's crowd of them
// on one screen, bigger kinds in front over the reef (FishCrowd).
//
// The fish are set beside SDL drawing the same pictures to the same places in the
// same run, three ways: SDL's run-length-encoded surface blits of the same scaled
// copies in the screen's format (SDL_SetSurfaceRLE + SDL_BlitSurface: SDL's fastest
// blit of see-through pictures, the baseline of `ratio`), SDL scaling the picture
// itself at each blit (SDL_BlitScaled from the picture in the screen's format), and
// SDL's renderer copying textures of the scaled copies (not run-length encoded).
// SDL draws every fish each way; the runtime's ms leaves out fish hidden behind
// opaque ones in front, so where they overlap (FishCrowd) `ratio` sets less work
// against more: unhidden_ms is the same frame drawing every fish. Counters: ms,
// unhidden_ms, rle_sdl_ms, scaled_sdl_ms, texture_sdl_ms, ratio = ms / rle_sdl_ms,
// and the sprites drawn and hidden.
#include "Content/Art/GameArt.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/GameTemplates.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Fish/Fish.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>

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
    const bool rotated = kind == Kind::Rotated || kind == Kind::RotatedSmooth;
    struct Ex {
        SDL_FRect rect;
        double angle;
        bool flip;
    };
    std::vector<Ex> ex;
    rt::Random::Seed(7);
    for (int i = 0; i < count; ++i) {
        auto& o = host.scene().CreateObject("fish");
        const float x = rt::Random::Range(-8.6f, 8.6f), y = rt::Random::Range(-4.8f, 4.8f);
        o.transform().SetPosition(rt::Vec3(x, y, 0));
        float degrees = 0;
        if (rotated) {
            degrees = rt::Random::Range(1.0f, 359.0f);
            o.transform().SetLocalRotation(degrees);
        }
        if (kind == Kind::Scaled || kind == Kind::ScaledBySdl)
            o.transform().SetLocalScale(rt::Vec3(1.4f, 1.4f, 1));
        auto& r = o.AddComponent<rt::SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = i % 2 == 1;
        // SDL's own rotated copy of the same picture, centred where the sprite is.
        ex.push_back({{640 + x * 72 - 16, 360 - y * 72 - 16, 32, 32}, -degrees, r.flipX});
    }
    host.Frame(1.0f / 60); // creation and start callbacks out of the way
    SDL_Texture* picture = rotated ? sprite->texture()->Prepare(screen.sdl()) : nullptr;
    using Clock = std::chrono::steady_clock;
    double ours = 0, sdl = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.Render();
        auto t1 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!picture)
            continue;
        SDL_RenderClear(&screen.sdl());
        for (const Ex& e : ex)
            SDL_RenderCopyExF(&screen.sdl(), picture, nullptr, &e.rect, e.angle, nullptr,
                              e.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(&screen.sdl());
        sdl += std::chrono::duration<double>(Clock::now() - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sprites"] = renderer.stats().drawn;
    if (picture) {
        state.counters["ms"] = ours / n * 1e3;
        state.counters["sdl_ex_ms"] = sdl / n * 1e3;
        state.counters["ratio"] = sdl > 0 ? ours / sdl : 0;
    }
    renderer.Detach();
}

// Pixels (RGBA32, rows top down) as a surface in the headless screen's format.
SDL_Surface* ScreenSurface(std::vector<rt::Color32>& px, int w, int h, bool opaque) {
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rgba);
    SDL_SetSurfaceBlendMode(s, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return s;
}

// The widths in pixels "1-1" draws each fish kind at on a 720-pixel screen, with
// their pictures: from the fish templates (their scale and picture) and the
// level's main camera.
struct GameFish {
    std::vector<std::shared_ptr<rt::Sprite>> sprites;
    std::vector<int> widths;
};

const GameFish& MeasureGameFish() {
    static GameFish fish = [] {
        GameFish f;
        rt::Log::SetConsoleEnabled(false);
        auto& settings = rt::SettingsStore::Instance();
        settings.CloseInMemory();
        settings.SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register();
        rt::HeadlessDriver driver({.screenWidth = 1280, .screenHeight = 720});
        driver.Load("1-1");
        float ortho = 5;
        for (rt::Camera* c : rt::Scene::Current().FindAll<rt::Camera>())
            if (!c->targetTexture) {
                ortho = c->orthographicSize;
                break;
            }
        const float pixelsPerUnit = 720.0f / (2 * ortho);
        int kinds = 0;
        const game::FishKind* kind = game::GameTemplates::Kinds(kinds);
        for (int k = 0; k < kinds; ++k) {
            rt::SceneObject* o =
                rt::Instantiate(*rt::ResourceStore::Instance().FindTemplate(kind[k].templateName), {0, 0, 0});
            auto* fish = o ? o->GetComponent<game::Fish>() : nullptr;
            auto* r = o ? o->GetComponent<rt::SpriteRenderer>() : nullptr;
            if (!fish || !r || !r->sprite)
                continue;
            fish->size = kind[k].size;
            fish->ApplySize();
            const float scale = std::fabs(o->transform().WorldMatrix().a);
            f.sprites.push_back(r->sprite);
            f.widths.push_back(static_cast<int>(std::lround(r->localBounds().width * scale * pixelsPerUnit)));
        }
        return f;
    }();
    return fish;
}

// Fish of the game's kinds at the widths "1-1" draws them (or all one width),
// facing either way, as play draws them; every frame is also drawn by SDL the three
// ways above, to the same places. A crowd is drawn as a level draws it, bigger kinds
// in front, over the reef's picture.
void DrawFish(benchmark::State& state, int count, int fixedWidth, bool crowd) {
    const GameFish& game = MeasureGameFish();
    rt::Host host;
    rt::Screen::SetSize(1280, 720);
    rt::HeadlessScreen screen(1280, 720);
    auto& renderer = host.Module<rt::Renderer>();
    renderer.Attach(screen.sdl(), &screen.surface());
    auto& camObj = host.scene().CreateObject("camera");
    camObj.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& camera = camObj.AddComponent<rt::Camera>();
    camera.orthographicSize = 5; // 72 pixels a unit
    const std::vector<std::shared_ptr<rt::Sprite>>& kinds = game.sprites;
    struct Bare {
        SDL_Texture* texture;  // the scaled copy, for SDL's renderer
        SDL_Surface* rle;      // the scaled copy in the screen's format, run-length encoded
        SDL_Surface* picture;  // the whole picture in the screen's format, for SDL_BlitScaled
        SDL_Rect source, rect; // the sprite's part of the picture (top-down) and where it goes
    };
    std::vector<Bare> bare;
    std::map<std::pair<const rt::Sprite*, bool>, SDL_Surface*> pictures;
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
        const int width = fixedWidth > 0 ? fixedWidth : game.widths[kind];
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
        // In the screen's own format, as each of SDL's ways wants it.
        std::vector<rt::Color32> px;
        const bool opaque = rt::PixelResampler::Resample(*r->sprite->texture(), key, px);
        SDL_Surface* rle = ScreenSurface(px, key.width, key.height, opaque);
        SDL_SetSurfaceRLE(rle, opaque ? 0 : 1);
        SDL_Texture* t = SDL_CreateTextureFromSurface(&screen.sdl(), rle);
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The picture at its own size (mirrored as drawn), for SDL to scale at each blit.
        SDL_Surface*& whole = pictures[{r->sprite.get(), r->flipX}];
        if (!whole) {
            rt::ScaledCopyKey same = key;
            same.width = key.source.width;
            same.height = key.source.height;
            std::vector<rt::Color32> own;
            const bool ownOpaque = rt::PixelResampler::Resample(*r->sprite->texture(), same, own);
            whole = ScreenSurface(own, same.width, same.height, ownOpaque);
        }
        const float x = (m.tx + l.x * m.a) * k + 640, y = 360 - (m.ty + l.yMax() * m.d) * k;
        bare.push_back({t,
                        rle,
                        whole,
                        {0, 0, whole->w, whole->h},
                        {static_cast<int>(x), static_cast<int>(y), key.width, key.height}});
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, unhidden = 0, rle = 0, scaled = 0, textures = 0;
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
        SDL_Surface& target = screen.surface();
        auto t2 = Clock::now();
        SDL_FillRect(&target, nullptr, 0xff000000u);
        for (const Bare& b : bare) {
            SDL_Rect d = b.rect;
            SDL_BlitSurface(b.rle, nullptr, &target, &d);
        }
        auto t3 = Clock::now();
        rle += std::chrono::duration<double>(t3 - t2).count();
        SDL_FillRect(&target, nullptr, 0xff000000u);
        for (const Bare& b : bare) {
            SDL_Rect d = b.rect;
            SDL_BlitScaled(b.picture, &b.source, &target, &d);
        }
        auto t4 = Clock::now();
        scaled += std::chrono::duration<double>(t4 - t3).count();
        SDL_RenderClear(&screen.sdl());
        for (const Bare& b : bare)
            SDL_RenderCopy(&screen.sdl(), b.texture, nullptr, &b.rect);
        SDL_RenderFlush(&screen.sdl());
        textures += std::chrono::duration<double>(Clock::now() - t4).count();
        state.SetIterationTime(frame);
    }
    renderer.SetOcclusionCulling(true);
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n * 1e3;
    state.counters["unhidden_ms"] = unhidden / n * 1e3;
    state.counters["rle_sdl_ms"] = rle / n * 1e3;
    state.counters["scaled_sdl_ms"] = scaled / n * 1e3;
    state.counters["texture_sdl_ms"] = textures / n * 1e3;
    state.counters["ratio"] = rle > 0 ? ours / rle : 0;
    state.counters["sprites"] = stats.drawn;
    state.counters["hidden"] = stats.occluded;
    state.counters["min_px"] =
        fixedWidth > 0 ? fixedWidth : *std::min_element(game.widths.begin(), game.widths.end());
    state.counters["max_px"] =
        fixedWidth > 0 ? fixedWidth : *std::max_element(game.widths.begin(), game.widths.end());
    for (const Bare& b : bare) {
        SDL_DestroyTexture(b.texture);
        SDL_FreeSurface(b.rle);
    }
    for (auto& [key, picture] : pictures)
        SDL_FreeSurface(picture);
    renderer.Detach();
}

void FishSized(benchmark::State& state) {
    DrawFish(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}

void FishCrowd(benchmark::State& state) { DrawFish(state, static_cast<int>(state.range(0)), 0, true); }

} // namespace

// {count, width}: width 0 draws the game's kinds at their sizes in "1-1"; 32 the small case.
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
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, Rotated, Kind::Rotated)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, RotatedSmooth, Kind::RotatedSmooth)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, ScaledWithCopies, Kind::Scaled)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, ScaledBySdl, Kind::ScaledBySdl)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
