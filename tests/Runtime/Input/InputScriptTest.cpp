/*
 * Feeds small scripts of key, pointer and touch commands to the parser, then checks what they do
 * to Input and how bad text is refused. A failed Parse or Load tests false and leaves its reason
 * in the error string. A parsed script acts when a test calls Apply with a frame number. The test
 * then reads Input before EndFrame, which ends that frame's down and up edges. Input and Screen
 * are reached through static calls, so the replaying tests set both up first.
 */
#include "Runtime/Input/InputScript.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScriptTest, ReplaysKeysAndPointerByFrame) {
    rt::Input::Reset();
    rt::Screen::SetSize(800, 600);
    std::string error;
    auto script = rt::InputScript::Parse("# demo\n"
                                         "2 key tap Space\n"
                                         "\n"
                                         "3 pointer down 100 50\n"
                                         "4 pointer up\n",
                                         error);
    ASSERT_TRUE(script) << error;
    script->Apply(1);
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::Space));
    script->Apply(2);
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Space));
    rt::Input::EndFrame();
    // The tap is one line for frame 2 but spans two frames: Apply(2) presses and Apply(3)
    // releases. The 550 expected below is the height of 600 less the script's y of 50.
    script->Apply(3);
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::Key::Space));
    EXPECT_TRUE(rt::Input::GetPointerButtonDown(0));
    EXPECT_EQ(rt::Input::pointerPosition(), (rt::Vec2{100, 550})) << "script y counts from the top";
    rt::Input::EndFrame();
    script->Apply(4);
    EXPECT_TRUE(rt::Input::GetPointerButtonUp(0));
}

TEST(InputScriptTest, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 key down Space\nx key up Space\n", "line 2: expected a frame number of 1 or more"},
        {"1 key down Nokey\n", "line 1: unknown key name \"Nokey\""},
        {"1 pointer down 10\n", "line 1: expected pointer down <x> <y>"},
        {"1 joystick left\n", "line 1: unknown device \"joystick\""},
        {"1 key down A extra\n", "line 1: unexpected text after the command: \"extra\""},
        {"9223372036854775807 key tap A\n", "line 1: frame number above 1000000000"},
        {"9223372036854775806 pointer click 1 2\n", "line 1: frame number above 1000000000"},
        {"99999999999999999999 quit\n", "line 1: expected a frame number of 1 or more"},
        {"0x10 quit\n", "line 1: expected a frame number of 1 or more"},
        {"-3 quit\n", "line 1: expected a frame number of 1 or more"},
        {"1 pointer move nan 2\n", "line 1: expected pointer move <x> <y>"},
        {"1 pointer down 1e99 2\n", "line 1: expected pointer down <x> <y>"},
        {"1 touch down -1 5 5\n", "line 1: expected a finger id of 0 or more"},
        {"1 touch wiggle 1 5 5\n", "line 1: unknown touch action \"wiggle\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1 quit\n",
         "line 1: expected a frame number of 1 or more"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::InputScript::Parse(c.text, error));
        // Just the start is compared, as the message may go on after it. An error shorter than
        // expected is taken whole and fails.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

TEST(InputScriptTest, ErrorsShowTheLineEscapedAndCut) {
    struct Case {
        std::string text;
        std::string shown; // what the error quotes of the line
    };
    // The explicit length keeps the zero byte inside the text; a plain literal would end there. In
    // the long row 60 characters of the line are quoted before the dots: the 10 of "1 unknown "
    // and 50 z's.
    const Case cases[] = {
        {"1 key down \x1b[31mRed\n", "(\"1 key down \\x1b[31mRed\")"},
        {std::string("1 joy\0stick \"x\" \\\n", 19), "(\"1 joy\\x00stick \\\"x\\\" \\\\\")"},
        {"1 unknown " + std::string(5000, 'z') + "\n", "(\"1 unknown " + std::string(50, 'z') + "...\")"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::InputScript::Parse(c.text, error));
        EXPECT_TRUE(error.ends_with(c.shown)) << error;
        EXPECT_LT(error.size(), 200u) << "cut short";
        for (char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "only printable bytes reach the terminal: " << error;
    }
}

TEST(InputScriptTest, AcceptsAByteOrderMarkAndCrLf) {
    std::string error;
    auto script =
        rt::InputScript::Parse("\xEF\xBB\xBF# saved by an editor\r\n5 key tap A\r\n7 quit\r\n", error);
    ASSERT_TRUE(script) << error;
    // A tap makes two commands, its press and its release, so with the quit there are three.
    ASSERT_EQ(script->commands().size(), 3u);
    EXPECT_EQ(script->lastFrame(), 7);
    EXPECT_FALSE(rt::InputScript::Parse("1 quit\n\xEF\xBB\xBF"
                                        "2 quit\n",
                                        error))
        << "only at the very start";
}

TEST(InputScriptTest, LoadRefusesWhatIsNoScriptFile) {
    const std::string folder = ::testing::TempDir();
    std::string error;
    EXPECT_FALSE(rt::InputScript::Load(folder, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(rt::InputScript::Load(folder + "/no-such-script.txt", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST(InputScriptTest, AFingerThatOnlyMovedIsGoneAfterItsUp) {
    rt::Input::Reset();
    rt::Screen::SetSize(800, 600);
    std::string error;
    auto script = rt::InputScript::Parse("1 touch move 3 10 10\n"
                                         "2 touch up 3\n"
                                         "3 touch down 4 10 10\n"
                                         "4 touch up 4\n",
                                         error);
    ASSERT_TRUE(script) << error;
    for (long frame = 1; frame <= 5; ++frame) {
        script->Apply(frame);
        // Finger 3 never went down, so its up removes it at once and frame 2 no longer finds it.
        // Finger 4 did, so it stays through the frame of its up, where the release can be read,
        // until EndFrame drops it.
        const bool hovering = frame == 1;
        EXPECT_EQ(rt::Input::FindPointer(3) != nullptr, hovering) << "frame " << frame;
        const bool touching = frame == 3 || frame == 4; // lifted at 4, gone after it
        EXPECT_EQ(rt::Input::FindPointer(4) != nullptr, touching) << "frame " << frame;
        rt::Input::EndFrame();
    }
    EXPECT_TRUE(rt::Input::pointers().empty());
}

} // namespace
