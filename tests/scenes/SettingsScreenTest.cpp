// The settings screen in the real scenes: reached from the menu and from a level's
// pause panel, each choice saved at once and applied to the running level; the
// level select's forgiving switch; and a pad working the menu with the D-pad and A
// and pausing a level with Start, all through injected controller events.
#include "Content/GameOptions.h"
#include "Content/Scenes/MoreOptionRows.h"
#include "Content/Scenes/MoreOptionsPageBuilder.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/PadNavigator.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/FishSizeCue.h"
#include "Script/GameManager.h"
#include "Script/GamepadHints.h"
#include "Script/Player/PlayerController.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using game::GameOptions;

// Drives the menu, the level select and a running level in one headless driver, finding widgets by
// object name, and checks where a choice must show: in GameOptions, in the label on screen and in
// the live components of the level. The driver is built with the fixture, before SetUp opens the
// settings folder, so scenes are loaded only in the test bodies, once the store has its folder.
// Injected keys and pad buttons reach the scene only as the driver steps, so each is followed by a
// step before anything is expected of it.
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("settings");
        scenetest::SeeFirstRunTutorial();
    }
    void TearDown() override { scenetest::ClosePlayer(folder); }
    rt::SceneObject* Find(const std::string& name) { return driver.scene().FindObject(name); }
    bool Visible(const std::string& name) { return scenetest::Visible(driver, name); }
    void Press(const std::string& name) { scenetest::Press(driver, name); }
    // The button is down for one step and up for the next, so two calls in a row count as two
    // separate presses. Without the second step the release and the next press would fall between
    // the same two frames. The pad number 1 must match the one the test connects.
    void Pad(rt::GamepadButton button) {
        rt::Gamepad::PressButton(1, button);
        driver.Step(1);
        rt::Gamepad::ReleaseButton(1, button);
        driver.Step(1);
    }

    fs::path folder;
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 3}};
};

TEST_F(SettingsScreenTest, TheMenusScreenSavesEveryChoice) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    Press("SettingsButton");
    ASSERT_TRUE(Visible("SettingsContent"));
    EXPECT_TRUE(Visible("VolumeControls")) << "beside the volume sliders";
    Press("StickChoice1");
    Press("ForgivingChoice1");
    Press("SizeCueChoice1");
    Press("ControlModeChoice1");
    auto* slider = Find("SensitivitySlider")->GetComponent<rt::Slider>();
    // The slider counts in percent and the option is a factor: 50 is stored as 0.5 and shown as
    // 50%. A half is exact in binary, so the plain equality below holds.
    slider->SetValue(50);
    EXPECT_TRUE(GameOptions::FloatingStick());
    EXPECT_TRUE(GameOptions::Forgiving());
    EXPECT_TRUE(GameOptions::SizeCue());
    EXPECT_EQ(GameOptions::StoredControlMode(), game::ControlMode::Keyboard);
    EXPECT_EQ(GameOptions::Sensitivity(), 0.5f);
    EXPECT_EQ(Find("SensitivityText")->GetComponent<rt::TextLabel>()->text, "灵敏度: 50%");
    // Saved at once: a fresh read of the file has them.
    rt::SettingsStore::Instance().CloseInMemory();
    rt::SettingsStore::Instance().Open(folder.string());
    EXPECT_TRUE(GameOptions::Forgiving());
    EXPECT_EQ(GameOptions::Sensitivity(), 0.5f);
    Press("SettingsCloseButton");
    EXPECT_FALSE(Visible("SettingsPanel"));
}

// The plain speed is easy to find again: near 100 % the slider lands on it, and a
// pad's step still leaves it.
TEST_F(SettingsScreenTest, TheSensitivitySliderSnapsToThePlainSpeed) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    Press("SettingsButton");
    auto* slider = Find("SensitivitySlider")->GetComponent<rt::Slider>();
    const struct {
        float set, shown;
    } cases[] = {{120, 120}, {97, 100}, {104, 100}, {105, 105}, {95, 95}, {100, 100}, {50, 50}};
    for (const auto& k : cases) {
        slider->SetValue(k.set);
        EXPECT_EQ(slider->value(), k.shown) << k.set;
        EXPECT_FLOAT_EQ(GameOptions::Sensitivity(), k.shown / 100) << k.set;
    }
}

// At either end of every slider the knob is drawn inside its track, with room to
// spare at the track's rounded ends, sideways and on a small upright phone.
TEST_F(SettingsScreenTest, KnobsStayWithinTheirTracks) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    Press("SettingsButton");
    const struct { int w, h; } screens[] = {{1280, 720}, {480, 854}};
    for (const auto& screen : screens) {
        rt::Screen::SetSize(screen.w, screen.h);
        for (const char* name : {"BGMVolumeSlider", "SFXVolumeSlider", "SensitivitySlider"}) {
            auto* slider = Find(name)->GetComponent<rt::Slider>();
            for (float end : {slider->minValue, slider->maxValue}) {
                slider->SetValueWithoutNotify(end);
                driver.Step(1);
                const auto knob = rt::RectTransform::On(*Find(std::string(name) + "Knob")).ScreenCorners();
                const auto track = rt::RectTransform::On(*Find(std::string(name) + "Track")).ScreenCorners();
                EXPECT_GE(knob[0].x, track[0].x + 1)
                    << name << " at " << end << ", " << screen.w << "x" << screen.h;
                EXPECT_LE(knob[2].x, track[2].x - 1)
                    << name << " at " << end << ", " << screen.w << "x" << screen.h;
            }
        }
    }
    rt::Screen::SetSize(1280, 720);
}

// Every button of the game's UI kit clicks through the audio manager's effects.
TEST_F(SettingsScreenTest, AButtonPressClicks) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    game::AudioManager& audio = game::AudioManager::Instance();
    ASSERT_TRUE(audio.sfxSource);
    // Silenced first, so that a sound already playing when the scene starts cannot pass for the
    // click.
    audio.sfxSource->Stop();
    EXPECT_FALSE(audio.sfxSource->isPlaying());
    Press("SettingsButton");
    EXPECT_TRUE(audio.sfxSource->isPlaying()) << "the click";
}

// The second page takes the first one's place in the box and gives it back, and
// the screen always opens on its first page.
TEST_F(SettingsScreenTest, MoreOptionsTurnsToTheSecondPageAndBack) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    Press("SettingsButton");
    EXPECT_FALSE(Visible("MoreOptionsPage"));
    Press("MoreOptionsButton");
    EXPECT_TRUE(Visible("MoreOptionsPage"));
    EXPECT_FALSE(Visible("SettingsContent"));
    EXPECT_FALSE(Visible("SettingsPanelTitle"));
    Press("MoreOptionsPageBackButton");
    EXPECT_FALSE(Visible("MoreOptionsPage"));
    EXPECT_TRUE(Visible("SettingsContent"));
    Press("MoreOptionsButton");
    driver.scene().FindObject("SettingsPanel")->SetActive(false); // left on the second page
    Press("SettingsButton");
    EXPECT_TRUE(Visible("SettingsContent"));
    EXPECT_FALSE(Visible("MoreOptionsPage"));
}

// Each row of the second page's table is whole, named apart from the rest, and
// the page has room for them all.
TEST(MoreOptionRowsTable, EveryRowIsWholeAndThePageHoldsThem) {
    const auto rows = game::MoreOptionRows::All();
    EXPECT_LE(rows.size(), static_cast<std::size_t>(game::MoreOptionsPageBuilder::kRoomForRows));
    std::set<std::string> names;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "a name of its own";
        EXPECT_FALSE(row.caption.empty());
        EXPECT_GE(row.choices.size(), 2u);
        ASSERT_TRUE(row.current && row.choose);
        const int chosen = row.current();
        EXPECT_TRUE(chosen >= 0 && chosen < static_cast<int>(row.choices.size()));
    }
}

TEST_F(SettingsScreenTest, ThePausePanelOpensItAndChoicesReachTheRunningLevel) {
    ASSERT_TRUE(driver.Load("1-1"));
    driver.StepSeconds(3);
    auto* player = rt::FindFirst<game::PlayerController>();
    auto* cue = rt::FindFirst<game::FishSizeCue>();
    ASSERT_TRUE(player && cue);
    // The starting values are checked before anything is pressed, so the later expectations prove
    // a change. The same two pointers are read again after the presses: the choices must reach
    // these live components without the level being loaded again.
    EXPECT_EQ(player->steeringSensitivity, 1.0f);
    EXPECT_FALSE(player->forgivingMode);
    EXPECT_FALSE(cue->showCue);
    rt::Input::PressKey(rt::Key::Escape);
    driver.Step(1);
    rt::Input::ReleaseKey(rt::Key::Escape);
    driver.Step(1);
    Press("PauseSettingsButton");
    ASSERT_TRUE(Visible("SettingsPanel"));
    Press("ForgivingChoice1");
    Press("SizeCueChoice1");
    // A value above 100 shows that the factor may exceed its starting value: 150 gives 1.5 where
    // the level began with 1.0.
    Find("SensitivitySlider")->GetComponent<rt::Slider>()->SetValue(150);
    EXPECT_TRUE(player->forgivingMode);
    EXPECT_TRUE(cue->showCue);
    EXPECT_EQ(player->steeringSensitivity, 1.5f);
    Press("SettingsCloseButton");
    EXPECT_TRUE(Visible("PausePanel")) << "back to the pause panel";
}

TEST_F(SettingsScreenTest, TheLevelSelectShowsAndSwitchesTheForgivingMode) {
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.Step(2);
    auto label = [&] { return Find("ForgivingToggleLabel")->GetComponent<rt::TextLabel>()->text; };
    EXPECT_EQ(label(), "宽容模式: 关");
    Press("ForgivingToggle");
    EXPECT_EQ(label(), "宽容模式: 开");
    EXPECT_TRUE(GameOptions::Forgiving());
    Press("ForgivingToggle");
    EXPECT_FALSE(GameOptions::Forgiving());

    // Cleared with the rest of the saved data: the switch shows it off, and a tap
    // turns it on.
    Press("ForgivingToggle");
    ASSERT_EQ(label(), "宽容模式: 开");
    Press("ResetProgressButton");
    Press("ResetConfirmButton");
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey(GameOptions::kForgivingKey));
    EXPECT_EQ(label(), "宽容模式: 关");
    Press("ForgivingToggle");
    EXPECT_EQ(label(), "宽容模式: 开");
    EXPECT_TRUE(GameOptions::Forgiving());
}

TEST_F(SettingsScreenTest, APadWorksTheMenuAndPausesALevelWithStart) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.Step(2);
    rt::Gamepad::Connect(1, "Test Pad", rt::GamepadStyle::PlayStation);
    driver.Step(1);
    auto* navigator = rt::FindFirst<rt::PadNavigator>();
    ASSERT_TRUE(navigator && navigator->focused());
    EXPECT_EQ(navigator->focused()->name(), "PlayButton");
    EXPECT_TRUE(Visible("PadFocus"));
    Pad(rt::GamepadButton::DPadDown);
    Pad(rt::GamepadButton::DPadDown);
    EXPECT_EQ(navigator->focused()->name(), "SettingsButton");
    auto* hints = rt::FindFirst<game::GamepadHints>();
    ASSERT_TRUE(hints && hints->IsPadInUse());
    EXPECT_EQ(Find("PadHintsText")->GetComponent<rt::TextLabel>()->text, "十字键 选择   × 确定   ○ 返回")
        << "the pad's own button names";
    Pad(rt::GamepadButton::A);
    ASSERT_TRUE(Visible("SettingsPanel"));
    driver.Step(1);
    EXPECT_EQ(navigator->Reachable().size(), 14u) << "only the panel's controls: 2 volumes, 12 of ours";
    Press("MoreOptionsButton");
    ASSERT_TRUE(Visible("MoreOptionsPage"));
    Pad(rt::GamepadButton::B);
    EXPECT_TRUE(Visible("SettingsContent")) << "B on the second page goes back to the first";
    Pad(rt::GamepadButton::B);
    EXPECT_FALSE(Visible("SettingsPanel")) << "B is the way back";

    ASSERT_TRUE(driver.Load("1-1"));
    driver.StepSeconds(3);
    auto* referee = rt::FindFirst<game::GameManager>();
    ASSERT_TRUE(referee);
    Pad(rt::GamepadButton::Start);
    EXPECT_TRUE(referee->IsGamePaused());
    EXPECT_TRUE(Visible("PausePanel"));
    Pad(rt::GamepadButton::A); // the focus starts on the first button: continue
    EXPECT_FALSE(referee->IsGamePaused());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    rt::Gamepad::Disconnect(1);
    driver.Step(1);
    EXPECT_FALSE(Visible("PadHintsText")) << "the hints go with the pad";
}

} // namespace
