// A replay written and read back is the same replay, whatever its frames hold.
#include "Content/Replay/ReplayCodec.h"
#include "Content/Replay/GameVersion.h"

#include <gtest/gtest.h>

namespace {

using Kind = rt::InputEvent::Kind;

// Builds every replay with the same header, settings and held input, so two samples differ only in
// the frames passed in. The size comparison in the last test depends on that. Mostly non-zero,
// differing values make a dropped or swapped field show up as unequal.
game::Replay Sample(std::vector<game::ReplayFrame> frames) {
    game::Replay r;
    r.gameVersion = game::GameVersion::Fingerprint();
    r.scene = "1-3";
    r.levelNumber = 3;
    r.score = 6120;
    // Needs more than 32 bits: cut to 32 it would come back as 0x89abcdef and fail the comparison.
    r.seed = 0x123456789abcdefULL;
    r.screenWidth = 480;
    r.screenHeight = 854;
    r.dpiScale = 2;
    r.controlMode = 1;
    r.chosenPointer = 0;
    r.clock = {.time = 81.25,
               .unscaledTime = 90.5,
               .fixedTime = 81.24,
               .accumulator = 0.0099,
               .timeScale = 0,
               .frameCount = 5400};
    r.settings = {{"BGMVolume", 0.35f}, {"HasSeenTutorial", 1}, {"LevelCompleted_2", 1}};
    r.held.keys = {3, 22};
    r.held.mouseButtons = {true, false, true};
    // The two pointers differ in every field, with a negative id, negative and fractional
    // coordinates and a large one, so signs and float bits must survive.
    r.held.pointers = {{.id = -1, .position = {10, 20}, .pressed = true, .consumedByUI = true},
                       {.id = 7, .position = {-5.5f, 1e6f}, .pressed = false, .consumedByUI = false}};
    r.held.pads = {{.id = 4, .style = 2, .buttons = 0b101, .axes = {0.5f, -1, 0, 0, 1, 0}}};
    r.held.lastPad = 4;
    r.frames = std::move(frames);
    return r;
}

rt::InputEvent Event(Kind kind, int id, int code, rt::Vec2 at = {}) {
    return {.kind = kind, .id = id, .code = code, .at = at};
}

TEST(ReplayCodecTest, WrittenAndReadBackIsTheSameReplay) {
    const float step = 1.0f / 60;
    std::vector<rt::InputEvent> many;
    for (int i = 0; i < 300; ++i) // more than a frame's first byte counts
        many.push_back(Event(Kind::PointerMove, -1, 0, {static_cast<float>(i), 2}));
    struct Case {
        const char* name;
        std::vector<game::ReplayFrame> frames;
    };
    // The repeated steps run three at 1/60, then two at 0.0171, which covers a repeat, a change
    // and a repeat of the new step. The last frame of the event case has a step of zero and no
    // events.
    const Case cases[] = {
        {"no frames", {}},
        {"the same step again and again", {{step, {}}, {step, {}}, {step, {}}, {0.0171f, {}}, {0.0171f, {}}}},
        {"every kind of event",
         {{step,
           {Event(Kind::KeyDown, 0, 22), Event(Kind::KeyUp, 0, 22),
            Event(Kind::PointerMove, 3, 0, {1.5f, -2}), Event(Kind::PointerDown, -1, 1, {640, 360}),
            Event(Kind::PointerUp, -1, 1), Event(Kind::PadConnect, 9, 3), Event(Kind::PadButtonDown, 9, 14),
            Event(Kind::PadButtonUp, 9, 14), Event(Kind::PadAxis, 9, 1, {-0.75f, 0}),
            Event(Kind::PadDisconnect, 9, 0), Event(Kind::AppPause, 0, 1), Event(Kind::AppFocus, 0, 0)}},
          {0, {}}}},
        {"many events in a frame", {{step, many}, {step, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::Replay replay = Sample(c.frames);
        const game::ReplayCodec::Result read = game::ReplayCodec::Decode(game::ReplayCodec::Encode(replay));
        // Stops the test before the dereference below when decoding fails, and prints the
        // decoder's reason.
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_EQ(*read.replay, replay);
    }
}

// Steps are kept by their bits, and a frame repeating its step costs one byte.
TEST(ReplayCodecTest, AFrameAtTheSameStepIsOneByte) {
    const game::Replay one = Sample({{1.0f / 60, {}}});
    const game::Replay many = Sample(std::vector<game::ReplayFrame>(1001, {1.0f / 60, {}}));
    // Subtracting the sizes cancels the shared header and first frame. What remains is 1000
    // further frames at one byte each, plus a single byte more for the whole recording.
    EXPECT_EQ(game::ReplayCodec::Encode(many).size() - game::ReplayCodec::Encode(one).size(), 1000u + 1u);
}

} // namespace
