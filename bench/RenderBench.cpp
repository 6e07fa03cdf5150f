// Render cost of one 1280x720 headless frame (software renderer) as the number of
// 32-pixel sprites grows: unrotated (plain copies), rotated, and scaled with and
// without the renderer's scaled copies.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessScreen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/PixelPainter.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace {

enum class Kind { Unrotated, Rotated, RotatedSmooth, Scaled, ScaledBySdl };

// A round fish-like picture: opaque inside, transparent outside, smoothed edges.
std::shared_ptr<rt::Sprite> Picture(float pixelsPerUnit, rt::FilterMode filter) {
    auto tex = rt::Texture::Create(32, 32);
    rt::PixelPainter p(*tex);
    p.FillEllipse({15, 16}, {13, 9}, 0, rt::Color::FromHex(0xFF8A1E));
    std::vector<rt::Vec2> tail{{25, 16}, {31, 24}, {31, 8}};
    p.FillPolygon(tail, rt::Color::FromHex(0xE0561B));
    p.FillCircle({8, 18}, 2.5f, rt::Color::White());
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

} // namespace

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
