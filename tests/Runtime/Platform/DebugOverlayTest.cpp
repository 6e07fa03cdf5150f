/*
 * Checks the debug overlay by looking at the pixels it leaves and at the panel callbacks it makes.
 * Most tests step a headless driver whose camera fills the screen with one colour, so any pixel of
 * another colour must come from the overlay. Panels write their names into a list as they are
 * drawn, which shows both whether and in what order they ran. The last test draws through a real
 * SDL renderer instead and follows the order of teardown: detach, host, renderer, window.
 */
#include "Runtime/Platform/DebugOverlay.h"

#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace {

const rt::Color32 kBackground{20, 40, 90};

// Has no behaviour of its own; it is there to own a panel, so that the test can disable and
// destroy the owner.
class Holder final : public rt::Component {};

// A 320x240 headless screen cleared to one colour by a camera.
class DebugOverlayTest : public ::testing::Test {
protected:
    DebugOverlayTest() : driver(Options()) {
        driver.scene().CreateObject("camera").AddComponent<rt::Camera>().backgroundColor =
            kBackground.ToColor();
    }

    // Static, since it is called while the driver member is still being constructed.
    static rt::HeadlessOptions Options() {
        rt::HeadlessOptions o;
        o.screenWidth = 320;
        o.screenHeight = 240;
        o.render = true;
        return o;
    }

    rt::DebugOverlay& overlay() { return rt::DebugOverlay::Get(); }

    // The key is held for one frame and released for the next, so a second call counts as a new
    // press and toggles back.
    void PressToggle() {
        rt::Input::PressKey(rt::DebugOverlay::kToggleKey);
        driver.Step(1);
        rt::Input::ReleaseKey(rt::DebugOverlay::kToggleKey);
        driver.Step(1);
    }

    // Pixels that differ from the background in a block given from the top-left corner.
    int Marked(int left, int top, int width, int height) {
        auto shot = driver.Capture();
        // Without a picture the count is -1, which fails the checks for zero as well as those for
        // a minimum.
        if (!shot)
            return -1;
        int n = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                // GetPixel32 counts rows from the bottom, while the block is given from the top: y
                // = 0 reads row 239 of 240.
                rt::Color32 c = shot->GetPixel32(x, shot->height() - 1 - y);
                n += c.r != kBackground.r || c.g != kBackground.g || c.b != kBackground.b;
            }
        return n;
    }
    int MarkedAnywhere() { return Marked(0, 0, 320, 240); }

    rt::HeadlessDriver driver;
};

TEST_F(DebugOverlayTest, ToggleKeyShowsItOnTheLeftBelowTheTopQuarterOnly) {
    overlay();
    driver.Step(2);
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(MarkedAnywhere(), 0) << "off by default";

    PressToggle();
    ASSERT_TRUE(overlay().visible());
    // A quarter of 240 rows is 60, so this block starts 8 rows below it; over 1000 of its 7200
    // pixels must be marked.
    EXPECT_GT(Marked(0, 68, 120, 60), 1000) << "its window and text on the left, below the top quarter";
    EXPECT_EQ(Marked(0, 0, 320, 60), 0) << "the top, where a game keeps its status panels, is left alone";

    PressToggle();
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(MarkedAnywhere(), 0) << "off draws nothing";
}

TEST_F(DebugOverlayTest, PanelsRunOnlyWhileShownAndFollowTheirOwner) {
    auto& holder = driver.scene().CreateObject("holder");
    auto& owner = holder.AddComponent<Holder>();
    // The panels refer to this list and to once by reference, so the driver may be stepped only
    // while the test body runs.
    std::vector<std::string> calls;
    overlay().AddPanel("plain", [&] {
        calls.push_back("plain");
        ImGui::Text("figures of the game");
    });
    overlay().AddPanel(
        "owned", [&] { calls.push_back("owned"); }, owner);
    // Declared ahead of the lambda that captures it; the panel first runs in a later Step, when
    // the id has long been assigned.
    int once = 0;
    once = overlay().AddPanel("once", [&] {
        calls.push_back("once");
        // The lambda goes on using its captures after this call, so the overlay must keep it alive
        // until it returns, even though its panel is gone.
        overlay().RemovePanel(once); // removing itself while the panels draw
        overlay().AddPanel("late", [&] { calls.push_back("late"); });
    });

    driver.Step(3);
    EXPECT_TRUE(calls.empty()) << "hidden: no panel is asked to draw";

    overlay().SetVisible(true);
    driver.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "owned", "once"}));
    calls.clear();
    driver.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "owned", "late"}))
        << "added while drawing: next frame";

    calls.clear();
    owner.SetEnabled(false);
    driver.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "late"})) << "a disabled owner's panel is skipped";

    // Enabled again first, so that the panel's going can only be due to the destruction. The two
    // left are "plain" and "late", as "once" removed itself.
    owner.SetEnabled(true);
    rt::Destroy(holder);
    driver.Step(2);
    EXPECT_EQ(overlay().panelCount(), 2u) << "a destroyed owner takes its panel along";
}

// A window on SDL's dummy video driver, with a software renderer: the overlay takes
// ImGui's SDL platform backend there and lets go of it when the renderer goes.
TEST(DebugOverlayWindowTest, DrawsInAWindowAndReleasesWithTheRenderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("overlay", 0, 0, 200, 150, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer for a window: " << SDL_GetError();
    }
    {
        // The inner block destroys the host, and the overlay's ImGui backend with it, before the
        // SDL renderer and window go.
        rt::Host host;
        rt::Screen::SetSize(200, 150);
        auto& renderer = host.Module<rt::Renderer>();
        renderer.Attach(*sdl);
        rt::DebugOverlay::Get().SetVisible(true);
        host.Frame(0.02f);
        host.Frame(0.02f);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(shot, nullptr);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        // No camera clears this scene, so anything not black counts, alpha masked off. The pitch
        // is in bytes, hence the division by 4. Rows start at 46 because a quarter of 150 is 37.5.
        int marked = 0;
        for (int y = 46; y < 86; ++y) // below the top quarter
            for (int x = 0; x < 80; ++x)
                marked += (static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF) != 0;
        SDL_FreeSurface(shot);
        EXPECT_GT(marked, 500);
        renderer.Detach();
        // The overlay is still switched on here; getting through the frame without a renderer is
        // the whole check.
        host.Frame(0.02f); // nothing to draw on: the overlay waits quietly
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
