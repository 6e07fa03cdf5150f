#include "Runtime/Input/InputScript.h"
#include "Runtime/Input/Input.h"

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
        {"1 key down Nokey\n", "line 1: unknown key name Nokey"},
        {"1 pointer down 10\n", "line 1: expected pointer down <x> <y>"},
        {"1 joystick left\n", "line 1: unknown device joystick"},
        {"1 key down A extra\n", "line 1: unexpected text after the command: extra"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::InputScript::Parse(c.text, error));
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

} // namespace
