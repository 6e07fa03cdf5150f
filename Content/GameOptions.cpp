/*
 * Keeps the player's options in the SettingsStore and carries them to the running game. No copy is
 * held here: each getter reads the store again, and each setter writes and saves at once. A setter
 * leaves the objects of the current scene as they are until ApplyToScene pushes the values onto
 * them. Language is the exception, since SetLanguage switches the label translator itself.
 */
#include "Content/GameOptions.h"

#include "Content/EnglishText.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/UI/JoystickZone.h"
#include "Runtime/UI/TextTranslator.h"
#include "Script/FishSizeCue.h"
#include "Script/Haptics/HarmRumble.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace game {

namespace {

rt::SettingsStore& Store() { return rt::SettingsStore::Instance(); }

// A missing key reads as 0 and any number but 1 counts as off, so every switch built on this
// starts off.
bool Flag(const char* key) { return Store().GetInt(key, 0) == 1; }

// Every write is saved at once, as the rest of the game's settings are.
void SetFlag(const char* key, bool on) {
    Store().SetInt(key, on ? 1 : 0);
    Store().Save();
}

} // namespace

bool GameOptions::FloatingStick() { return Flag(kFloatingStickKey); }
void GameOptions::SetFloatingStick(bool on) { SetFlag(kFloatingStickKey, on); }

float GameOptions::Sensitivity() {
    const float v = Store().GetFloat(kSensitivityKey, 1);
    // The finite check comes first because clamp would pass a NaN straight through; infinity also
    // becomes 1, not the maximum.
    return std::isfinite(v) ? std::clamp(v, kMinSensitivity, kMaxSensitivity) : 1.0f;
}

void GameOptions::SetSensitivity(float factor) {
    // A NaN or infinite factor is dropped and the stored value stays.
    if (!std::isfinite(factor))
        return;
    // Whole percents, so the slider, the label and the store agree.
    const float percent = std::round(std::clamp(factor, kMinSensitivity, kMaxSensitivity) * 100);
    // Within the limits, 1.237 becomes 124 percent and is stored as 1.24.
    Store().SetFloat(kSensitivityKey, percent / 100);
    Store().Save();
}

bool GameOptions::Forgiving() { return Flag(kForgivingKey); }
void GameOptions::SetForgiving(bool on) { SetFlag(kForgivingKey, on); }
bool GameOptions::SizeCue() { return Flag(kSizeCueKey); }
void GameOptions::SetSizeCue(bool on) { SetFlag(kSizeCueKey, on); }
bool GameOptions::LargeHudText() { return Flag(kLargeHudTextKey); }
void GameOptions::SetLargeHudText(bool on) { SetFlag(kLargeHudTextKey, on); }
bool GameOptions::Rumble() { return Flag(kRumbleKey); }
void GameOptions::SetRumble(bool on) { SetFlag(kRumbleKey, on); }
bool GameOptions::LevelStars() { return Flag(kLevelStarsKey); }
void GameOptions::SetLevelStars(bool on) { SetFlag(kLevelStarsKey, on); }
bool GameOptions::KeepReplays() { return Flag(kKeepReplaysKey); }
void GameOptions::SetKeepReplays(bool on) { SetFlag(kKeepReplaysKey, on); }

std::optional<ControlMode> GameOptions::StoredControlMode() {
    // An empty result means no mode has been chosen, which leaves the default to the caller.
    if (!Store().HasKey(kControlModeKey))
        return std::nullopt;
    switch (Store().GetInt(kControlModeKey, -1)) {
    case 0:
        return ControlMode::Pointer;
    case 1:
        return ControlMode::Joystick;
    case 2:
        return ControlMode::Keyboard;
    // A number outside 0 to 2 is treated like no choice at all.
    default:
        return std::nullopt;
    }
}

void GameOptions::SetControlMode(ControlMode mode) {
    // These numbers must match the cases in StoredControlMode; renumbering them would change the
    // meaning of choices already saved.
    Store().SetInt(kControlModeKey, mode == ControlMode::Pointer ? 0 : mode == ControlMode::Joystick ? 1 : 2);
    Store().Save();
}

Language GameOptions::ShownLanguage() {
    // Until one is chosen, FISH_LANGUAGE=English may start a run in English (the tests
    // run once so, to show that only the screen changes).
    const char* asked = std::getenv("FISH_LANGUAGE");
    // getenv gives null when the variable is unset, so that is tested before the comparison, which
    // is case-sensitive. The result is only a fallback: with 0 stored, the game stays Chinese even
    // under FISH_LANGUAGE=English.
    const int fallback = asked && std::string_view(asked) == "English" ? 1 : 0;
    return Store().GetInt(kLanguageKey, fallback) == 1 ? Language::English : Language::Chinese;
}

void GameOptions::SetLanguage(Language language) {
    Store().SetInt(kLanguageKey, language == Language::English ? 1 : 0);
    Store().Save();
    // Must follow the write, because ApplyLanguage reads the language back from the store.
    ApplyLanguage();
}

void GameOptions::ApplyLanguage() {
    const bool english = ShownLanguage() == Language::English;
    // A translator is set exactly when English is on, so its presence serves as the record of the
    // current language.
    if (english == rt::TextTranslator::IsSet())
        return; // labels keep what they have laid out
    rt::TextTranslator::Set(english ? rt::TextTranslator::Function(EnglishText::Of) : nullptr);
}

void GameOptions::ApplyToScene() {
    // Without a scene there are no objects to update; the stored values are unaffected.
    if (!rt::Scene::Exists())
        return;
    // Only objects that exist now are reached, so ones created later need another call.
    for (PlayerController* player : rt::FindAll<PlayerController>()) {
        player->steeringSensitivity = Sensitivity();
        player->forgivingMode = Forgiving();
    }
    for (rt::JoystickZone* zone : rt::FindAll<rt::JoystickZone>())
        zone->SetFloating(FloatingStick());
    for (FishSizeCue* cue : rt::FindAll<FishSizeCue>())
        cue->showCue = SizeCue();
    for (HarmRumble* rumble : rt::FindAll<HarmRumble>())
        rumble->on = Rumble();
}

} // namespace game
