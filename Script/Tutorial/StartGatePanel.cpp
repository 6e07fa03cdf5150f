/*
 * Hides the panel at start if the tutorial was seen; otherwise the button stores that fact, sets
 * the time scale to 1 and hides it.
 */
#include "Script/Tutorial/StartGatePanel.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Button.h"

namespace game {

bool StartGatePanel::HasSeenTutorial() {
    auto& settings = rt::SettingsStore::Instance();
    // Only a stored 1 counts as seen; a missing key or another value shows the panel.
    return settings.HasKey(kKey) && settings.GetInt(kKey, 0) == 1;
}

void StartGatePanel::OnStart() {
    if (HasSeenTutorial()) {
        object().SetActive(false);
        return;
    }
    if (rt::Button* b = startButton.get())
        b->onClick.Connect(*this, [this] { StartGame(); });
}

void StartGatePanel::StartGame() {
    auto& settings = rt::SettingsStore::Instance();
    settings.SetInt(kKey, 1);
    settings.Save();
    rt::Time::SetTimeScale(1);
    rt::Log::Info("StartGatePanel: 首次教程已完成，游戏开始");
    object().SetActive(false);
}

} // namespace game
