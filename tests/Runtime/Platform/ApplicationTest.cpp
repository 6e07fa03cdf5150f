/*
 * Checks rt::Application::Run from the outside: which frames it runs, which hooks it calls, what
 * it saves to disk and what it returns. The fixture builds a host whose camera clears to a known
 * colour and fills in a set of options; a test adjusts these, calls Run once and reads what is
 * left behind. The afterFrame hook writes each frame's number into a list, and saved pictures are
 * read back pixel by pixel. Small components in the scene watch the same run from inside, by
 * counting frames or noting steps.
 */
#include "Runtime/Platform/Application.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class QuitAtFrame final : public rt::Component {
public:
    long frame = 0;

protected:
    void EveryFrame() override {
        // The count goes up before the comparison, so the first frame is 1 and the default of 0
        // never quits.
        if (++seen_ == frame)
            rt::Quit();
    }

private:
    long seen_ = 0;
};

// Notes each host frame's step and the screen it ran on.
class StepLog final : public rt::Component {
public:
    std::vector<float> steps;
    std::vector<int> widths;

protected:
    void EveryFrame() override {
        steps.push_back(rt::Time::unscaledDeltaTime());
        widths.push_back(rt::Screen::width());
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's files; the
    // directory is cleared first in case an earlier process had the same id.
    ApplicationTest() : dir(fs::temp_directory_path() / ("app-test-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        auto& cam = host.scene().CreateObject("camera");
        cam.AddComponent<rt::Camera>().backgroundColor = rt::Color::FromHex(0x336699);
        options.headless = true;
        options.width = 32;
        options.height = 24;
        options.afterFrame = [this](long f) { after.push_back(f); };
    }
    ~ApplicationTest() override { fs::remove_all(dir); }

    // The PNG's pixel at (x, y) from its top-left corner, as 0xRRGGBB.
    static unsigned PngPixel(const fs::path& path, int x, int y) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        // A picture that cannot be loaded gives a value above 0xFFFFFF, which no real pixel can
        // equal, so the comparison fails instead of matching by chance.
        if (!data)
            return 0xFFFFFFFFu;
        // Rows are packed with 3 bytes a pixel, as asked of stbi_load: in a 32-wide picture (2,
        // 12) starts at byte (12 * 32 + 2) * 3 = 1158.
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
        unsigned rgb = (p[0] << 16) | (p[1] << 8) | p[2];
        stbi_image_free(data);
        return rgb;
    }

    fs::path dir;
    rt::LogCapture log;
    rt::Host host;
    rt::AppOptions options;
    std::vector<long> after;
};

TEST_F(ApplicationTest, HeadlessRunsTheAskedFramesAndSavesScreenshots) {
    options.frames = 5;
    options.screenshotPath = (dir / "last.png").string();
    // Of five frames, 2 and 4 are multiples of 2; the last one goes to screenshotPath only.
    options.screenshotEvery = 2;
    options.screenshotDir = (dir / "every").string();
    EXPECT_EQ(rt::Application::Run(options), 0);
    EXPECT_EQ(after, (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(PngPixel(dir / "last.png", 0, 0), 0x336699u);
    EXPECT_TRUE(fs::exists(dir / "every" / "frame-000002.png"));
    EXPECT_TRUE(fs::exists(dir / "every" / "frame-000004.png"));
    EXPECT_FALSE(fs::exists(dir / "every" / "frame-000005.png"));
}

TEST_F(ApplicationTest, BeforeFrameCanStopTheRunAndTheLastFrameIsStillSaved) {
    options.frames = 0; // until something stops it
    options.screenshotPath = (dir / "stopped.png").string();
    // The refusal comes before frame 3 runs, so afterFrame has seen only 1 and 2.
    options.beforeFrame = [](long f) { return f < 3; };
    EXPECT_EQ(rt::Application::Run(options), 0);
    EXPECT_EQ(after, (std::vector<long>{1, 2}));
    EXPECT_EQ(PngPixel(dir / "stopped.png", 31, 23), 0x336699u);
}

// A played-back run's frames: none while paused (the picture drawn again), several
// when fast, each at its own step, on the screen it was recorded on, shown with bars.
TEST_F(ApplicationTest, FrameStepsAndAFixedScreenGiveTheHostFramesOfEachDisplayedFrame) {
    auto& log = host.scene().CreateObject("steps").AddComponent<StepLog>();
    const std::vector<std::vector<float>> displayed = {{0.01f}, {}, {0.02f, 0.03f, 0.04f}};
    options.frames = 3;
    options.screenshotPath = (dir / "boxed.png").string();
    options.frameSteps = [&displayed, this](float, std::vector<float>& steps) {
        // One number is added to after per displayed frame, so its size is the index of the
        // current one: 0, 1, 2. A run longer than the three entries would read past the end.
        steps = displayed[after.size()];
    };
    int aroundEach = 0;
    options.beforeStep = [&aroundEach] { ++aroundEach; };
    options.fixedScreen = [](int& w, int& h, float& dpi) {
        w = 16; // upright inside the 32 x 24 screen: bars left and right
        h = 24;
        dpi = 1;
        return true;
    };
    EXPECT_EQ(rt::Application::Run(options), 0);
    EXPECT_EQ(after, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(log.steps, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));
    // beforeStep goes with host frames, not displayed ones: 1 + 0 + 3 = 4.
    EXPECT_EQ(aroundEach, 4);
    EXPECT_EQ(log.widths, (std::vector<int>(4, 16)));
    // A 16-wide screen centred in 32 covers columns 8 to 23, so column 2 is in the black bar and
    // column 16 in the picture.
    EXPECT_EQ(PngPixel(dir / "boxed.png", 2, 12), 0x000000u);
    EXPECT_EQ(PngPixel(dir / "boxed.png", 16, 12), 0x336699u);
    EXPECT_EQ(rt::Screen::width(), 32); // the run's own screen again once it is over
}

TEST_F(ApplicationTest, QuitFromTheGameEndsTheLoopAfterThatFrame) {
    host.scene().CreateObject("quitter").AddComponent<QuitAtFrame>().frame = 4;
    options.frames = 100;
    EXPECT_EQ(rt::Application::Run(options), 0);
    // The frame that asks to quit is still finished and reported; 100 is only an upper bound.
    EXPECT_EQ(after.back(), 4);
}

TEST_F(ApplicationTest, WindowWithoutDisplayIsReportedForAFallback) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
    // whether the variable was set at all.
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.headless = false;
    options.frames = 3;
    EXPECT_EQ(rt::Application::Run(options), rt::Application::kNoDisplay);
    EXPECT_NE(rt::Application::noDisplayReason().find("dummy"), std::string::npos)
        << rt::Application::noDisplayReason();
    EXPECT_TRUE(after.empty());
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

} // namespace
