// Input's life cycle as a host module: every host starts with nothing held, and a
// frame's edges end with that frame, also on a bare host that nobody set up.
#include "Runtime/Input/InputModule.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputModule, EdgesLastOneFrameOnABareHost) {
    rt::Host host;
    EXPECT_EQ(host.FindModule<rt::InputModule>(), nullptr);
    rt::Input::PressKey(rt::Key::Space);
    rt::Input::PressPointer(rt::Input::kMouse, {10, 20});
    EXPECT_NE(host.FindModule<rt::InputModule>(), nullptr) << "the first input brings the module";
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Space));
    host.Frame(0.02f);
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Space));
    EXPECT_FALSE(rt::Input::GetPointerButtonDown(0));
    EXPECT_TRUE(rt::Input::GetKey(rt::Key::Space)) << "held keys stay held";
    EXPECT_TRUE(rt::Input::GetPointerButton(0));
}

TEST(InputModule, EachHostStartsWithNothingHeld) {
    {
        rt::Host first;
        rt::Input::PressKey(rt::Key::A);
        rt::Input::PressPointer(1, {5, 5});
        first.Frame(0.02f);
        ASSERT_TRUE(rt::Input::GetKey(rt::Key::A));
    }
    rt::Host second;
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::A));
    EXPECT_TRUE(rt::Input::pointers().empty());
}

} // namespace
