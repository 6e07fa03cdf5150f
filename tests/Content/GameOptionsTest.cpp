// The player's options: each is read as the plain game when missing, kept under a
// key of the game's own, saved at once, and read back after the store is reopened
// from disk; a stored control mode is the one levels are built with.
#include "Content/GameOptions.h"
#include "Content/ControlSettings.h"
#include "Runtime/Core/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using game::ControlMode;
using game::GameOptions;

// Gives each test the process-wide settings store opened on an empty folder of its own, so options
// go through a real file. The store and the control mode outlive a test, which is why both ends of
// the fixture reset them.
class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("fishgame-options-" + std::to_string(getpid()));
        fs::remove_all(folder);
        rt::SettingsStore::Instance().Open(folder.string());
        // A mode set for this run wins over the stored one, so one left by an earlier test would
        // hide what the store gives.
        game::ControlSettings::Clear();
    }
    void TearDown() override {
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
        // Comes after the store has let go of the folder: before that, the English saved by a test
        // would still be the stored language.
        GameOptions::ApplyLanguage(); // the screen back to Chinese
        fs::remove_all(folder);
    }
    // As the next run of the game sees it.
    void Reopen() {
        // Nothing here calls Save, so a value that comes back reached the disk without the test's
        // help.
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().Open(folder.string());
    }
    fs::path folder;
};

TEST_F(GameOptionsTest, MissingKeysReadAsThePlainGame) {
    EXPECT_FALSE(GameOptions::FloatingStick());
    EXPECT_EQ(GameOptions::Sensitivity(), 1.0f);
    EXPECT_FALSE(GameOptions::Forgiving());
    EXPECT_FALSE(GameOptions::SizeCue());
    EXPECT_FALSE(GameOptions::LargeHudText());
    EXPECT_FALSE(GameOptions::Rumble());
    EXPECT_FALSE(GameOptions::LevelStars());
    EXPECT_FALSE(GameOptions::StoredControlMode());
    EXPECT_EQ(GameOptions::ShownLanguage(), game::Language::Chinese);
    EXPECT_EQ(game::ControlSettings::Current(), ControlMode::Pointer) << "headless: no touch device";
}

TEST_F(GameOptionsTest, EachOptionIsSavedUnderItsOwnKeyAndReadBack) {
    // Each row sets something other than the default, since a lost save would otherwise read back
    // as correct. Sensitivity is kept in hundredths: 0.734 must come back as exactly 0.73f.
    const struct {
        const char* key;
        std::function<void()> set;
        std::function<bool()> check;
    } options[] = {
        {GameOptions::kFloatingStickKey, [] { GameOptions::SetFloatingStick(true); },
         [] { return GameOptions::FloatingStick(); }},
        {GameOptions::kSensitivityKey, [] { GameOptions::SetSensitivity(0.734f); },
         [] { return GameOptions::Sensitivity() == 0.73f; }},
        {GameOptions::kForgivingKey, [] { GameOptions::SetForgiving(true); },
         [] { return GameOptions::Forgiving(); }},
        {GameOptions::kSizeCueKey, [] { GameOptions::SetSizeCue(true); },
         [] { return GameOptions::SizeCue(); }},
        {GameOptions::kLargeHudTextKey, [] { GameOptions::SetLargeHudText(true); },
         [] { return GameOptions::LargeHudText(); }},
        {GameOptions::kRumbleKey, [] { GameOptions::SetRumble(true); }, [] { return GameOptions::Rumble(); }},
        {GameOptions::kLevelStarsKey, [] { GameOptions::SetLevelStars(true); },
         [] { return GameOptions::LevelStars(); }},
        {GameOptions::kControlModeKey, [] { GameOptions::SetControlMode(ControlMode::Keyboard); },
         [] { return GameOptions::StoredControlMode() == ControlMode::Keyboard; }},
        {GameOptions::kLanguageKey, [] { GameOptions::SetLanguage(game::Language::English); },
         [] { return GameOptions::ShownLanguage() == game::Language::English; }},
    };
    // The store is not emptied between rows, so the Keyboard mode saved near the end is still
    // there for the checks after the loop.
    for (const auto& o : options) {
        SCOPED_TRACE(o.key);
        EXPECT_EQ(std::string(o.key).rfind("Option_", 0), 0u) << "a key of the game's own";
        o.set();
        Reopen();
        EXPECT_TRUE(rt::SettingsStore::Instance().HasKey(o.key));
        EXPECT_TRUE(o.check());
    }
    EXPECT_EQ(game::ControlSettings::Current(), ControlMode::Keyboard) << "the stored mode builds the levels";
    game::ControlSettings::Set(ControlMode::Joystick);
    EXPECT_EQ(game::ControlSettings::Current(), ControlMode::Joystick) << "a mode set for this run wins";

    // Off again, and read back off.
    GameOptions::SetFloatingStick(false);
    // These keys now hold true on disk; if switching off were not saved, the reopened store would
    // give true again.
    GameOptions::SetForgiving(false);
    GameOptions::SetSizeCue(false);
    GameOptions::SetLevelStars(false);
    Reopen();
    EXPECT_FALSE(GameOptions::FloatingStick());
    EXPECT_FALSE(GameOptions::Forgiving());
    EXPECT_FALSE(GameOptions::SizeCue());
    EXPECT_FALSE(GameOptions::LevelStars());
}

TEST_F(GameOptionsTest, SensitivityStaysInItsRange) {
    const struct { float stored, read; } rows[] = {{0.2f, 0.5f}, {0.5f, 0.5f}, {1.5f, 1.5f}, {9, 1.5f}};
    for (const auto& r : rows) {
        // Writing the raw value past the setter tests the limit on reading: a stored 9 reads as
        // 1.5, a stored 0.2 as 0.5.
        rt::SettingsStore::Instance().SetFloat(GameOptions::kSensitivityKey, r.stored);
        EXPECT_EQ(GameOptions::Sensitivity(), r.read) << r.stored;
        GameOptions::SetSensitivity(r.stored);
        // Read straight from the store, because the getter's own limit would hide a setter that
        // saved 9 unchanged.
        EXPECT_EQ(rt::SettingsStore::Instance().GetFloat(GameOptions::kSensitivityKey), r.read) << r.stored;
    }
}

} // namespace
