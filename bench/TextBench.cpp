// Costs of the text engine: laying out a tutorial paragraph, drawing a HUD's worth
// of cached labels (each pass a tinted copy of its cached runs, and each label
// kept composed under its own id, as UI labels are drawn), and rasterising a line
// that is not cached.
#include "Runtime/Core/Format.h"
#include "Runtime/UI/Text/TextRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const char* kParagraph =
    "吃掉比你小的鱼来成长，每吃掉几条鱼就会升一级。饱腹值满了之后会触发随机事件："
    "盲盒、拼图、镜子、加速、反向操作、卡顿、恶霸鱼、大鱼吃小鱼反转、速度提升和材质丢失。"
    "Avoid bigger fish: each touch costs a life, and the last life ends the game.";

struct Screen {
    Screen()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

void LayoutParagraph(benchmark::State& state) {
    rt::FontLibrary fonts;
    rt::TextStyle style;
    style.size = 24;
    for (auto _ : state) {
        rt::TextLayout layout = rt::TextLayout::Build(fonts, kParagraph, style, {480, 400});
        benchmark::DoNotOptimize(layout.lines().data());
    }
}
BENCHMARK(LayoutParagraph);

void DrawHudLabels(benchmark::State& state, bool kept) {
    Screen screen;
    rt::FontLibrary fonts;
    rt::TextRenderer text(fonts);
    rt::TextStyle style;
    style.size = 28;
    style.outline = {true, rt::Color::Black(), 2};
    std::vector<rt::TextLayout> labels;
    for (int i = 0; i < state.range(0); ++i)
        labels.push_back(rt::TextLayout::Build(fonts, rt::Format("饱腹: {0}/100", i), style, {240, 40}));
    for (auto _ : state) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            rt::TextDrawOptions options;
            options.keepAs = kept ? i + 1 : 0;
            text.Draw(screen.renderer, labels[i], {20.0f, 20.0f + 40 * (i % 16), 240, 40}, options);
        }
        SDL_RenderFlush(screen.renderer); // what is drawn, not what is queued
    }
    text.ReleaseTextures();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void DrawCachedHudLabels(benchmark::State& state) { DrawHudLabels(state, false); }
void DrawKeptHudLabels(benchmark::State& state) { DrawHudLabels(state, true); }
BENCHMARK(DrawCachedHudLabels)->Arg(10)->Arg(50);
BENCHMARK(DrawKeptHudLabels)->Arg(10)->Arg(50);

void RasteriseUncachedLine(benchmark::State& state) {
    Screen screen;
    rt::FontLibrary fonts;
    rt::TextRenderer text(fonts);
    rt::TextStyle style;
    style.size = 28;
    const rt::TextLayout label = rt::TextLayout::Build(fonts, "饱腹: 35/100", style, {240, 40});
    for (auto _ : state) {
        text.ReleaseTextures();
        text.Draw(screen.renderer, label, {20, 20, 240, 40});
    }
    text.ReleaseTextures();
}
BENCHMARK(RasteriseUncachedLine);

} // namespace

BENCHMARK_MAIN();
