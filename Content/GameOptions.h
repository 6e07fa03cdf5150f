#pragma once
// The player's options beyond the volumes and progress, kept in the settings store
// under keys of the game's own. Each one reads as the game's plain behaviour when
// its key is missing: a fixed stick, steering at full speed, lives that run out,
// no size cue, the HUD's own text size, no rumble, the control mode the device
// suggests, level buttons without stars, Chinese texts.
#include "Content/ControlSettings.h"

#include <optional>

namespace rt {
class Scene;
}

namespace game {

// The language of every text a screen shows; logs, keys and scene names stay Chinese.
enum class Language { Chinese, English };

class GameOptions final {
public:
    static constexpr const char* kFloatingStickKey = "Option_FloatingStick";
    static constexpr const char* kSensitivityKey = "Option_Sensitivity";
    static constexpr const char* kForgivingKey = "Option_Forgiving";
    static constexpr const char* kSizeCueKey = "Option_SizeCue";
    static constexpr const char* kControlModeKey = "Option_ControlMode";
    static constexpr const char* kLargeHudTextKey = "Option_LargeHudText";
    static constexpr const char* kRumbleKey = "Option_Rumble";
    static constexpr const char* kLevelStarsKey = "Option_LevelStars";
    static constexpr const char* kKeepReplaysKey = "Option_KeepReplays";
    static constexpr const char* kLanguageKey = "Option_Language"; // 0 中文, 1 English

    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 1.5f;

    static bool FloatingStick();
    static void SetFloatingStick(bool on);
    // A factor on the swimming speed, in [0.5, 1.5]; 1 unless set.
    static float Sensitivity();
    static void SetSensitivity(float factor);
    static bool Forgiving();
    static void SetForgiving(bool on);
    static bool SizeCue();
    static void SetSizeCue(bool on);
    // The HUD's texts larger; a level reads it as it is built.
    static bool LargeHudText();
    static void SetLargeHudText(bool on);
    // A rumble on a lost life and on being swallowed (pads, phones).
    static bool Rumble();
    static void SetRumble(bool on);
    // Each level's stars on its level-select button (the records panel always has them).
    static bool LevelStars();
    static void SetLevelStars(bool on);
    // Keep a replay of each level's best run, in files beside the settings.
    static bool KeepReplays();
    static void SetKeepReplays(bool on);
    // The control mode chosen in the settings, if any.
    static std::optional<ControlMode> StoredControlMode();
    static void SetControlMode(ControlMode mode);
    static Language ShownLanguage();
    // Stores the language and shows it at once: every label draws its text anew.
    static void SetLanguage(Language language);
    // Has the labels show the stored language (at start, and after the store changed).
    static void ApplyLanguage();

    // Pushes the options into the running scene's player, stick, size cue and rumble, so
    // a change in the settings screen takes effect at once.
    static void ApplyToScene();
};

} // namespace game
