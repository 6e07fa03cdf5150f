// The steering chosen with M in "1-1" is kept when the level restarts, and the
// pause panel names it; M says the new mode over the fish for a moment.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/GameManager.h"
#include "Script/Player/ControlModeKeeper.h"
#include "Script/Player/PlayerController.h"

#include <gtest/gtest.h>

namespace {

class ControlModeRestart : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlModeKeeper::chosenPointer().reset();
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register();
        ASSERT_TRUE(driver.Load("1-1"));
        driver.StepSeconds(3);
    }
    void TearDown() override {
        game::ControlModeKeeper::chosenPointer().reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    game::PlayerController& Player() { return *rt::FindFirst<game::PlayerController>(); }
    std::string PauseLine() {
        // The pause panel is hidden: ask its keeper for the label.
        auto* keeper = rt::FindFirst<game::ControlModeKeeper>();
        return keeper && keeper->label ? keeper->label->text : "";
    }
    void TapM() {
        rt::Input::PressKey(rt::Key::M);
        driver.Step(1);
        rt::Input::ReleaseKey(rt::Key::M);
        driver.Step(1);
    }
    void Restart() {
        rt::FindFirst<game::GameManager>()->RestartGame();
        driver.StepSeconds(3);
    }
    // The floating texts showing this text now.
    int Showing(const std::string& text) {
        int n = 0;
        for (const game::FloatingText* t : rt::FindAll<game::FloatingText>())
            n += t->object().activeInHierarchy() && t->textComponent && t->textComponent->text == text;
        return n;
    }
    rt::HeadlessDriver driver;
};

TEST_F(ControlModeRestart, MSaysTheNewModeForAMoment) {
    EXPECT_EQ(Showing("操作：键盘"), 0);
    TapM();
    EXPECT_EQ(Showing("操作：键盘"), 1);
    driver.StepSeconds(4);
    EXPECT_EQ(Showing("操作：键盘"), 0) << "gone again";
    TapM();
    EXPECT_EQ(Showing("操作：鼠标"), 1);
}

TEST_F(ControlModeRestart, TheKeyboardChosenWithMIsKeptAndShown) {
    ASSERT_TRUE(Player().IsUsingMouseControl());
    EXPECT_NE(PauseLine().find("鼠标"), std::string::npos) << PauseLine();
    TapM();
    ASSERT_FALSE(Player().IsUsingMouseControl());
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the text; the find above accepts it anywhere.
    EXPECT_EQ(PauseLine().rfind("操作：键盘", 0), 0u) << PauseLine();
    Restart();
    EXPECT_FALSE(Player().IsUsingMouseControl()) << "the restarted level steers by keyboard";
    EXPECT_EQ(PauseLine().rfind("操作：键盘", 0), 0u) << PauseLine();
    TapM(); // and back: the pointer is kept as well
    Restart();
    EXPECT_TRUE(Player().IsUsingMouseControl());
}

// Only the key is a choice: steering set from code (as tests and tools do) is not
// carried into the next scene.
TEST_F(ControlModeRestart, SteeringSetFromCodeIsNotKept) {
    Player().useMouseControl = false;
    driver.Step(2);
    Restart();
    EXPECT_TRUE(Player().IsUsingMouseControl());
    EXPECT_FALSE(game::ControlModeKeeper::chosenPointer().has_value());
}

} // namespace
