/*
 * Polls the global volumes and writes them into the audio manager when they differ from the last
 * pushed values by more than 0.01. A delayed start resolves both managers and then starts an
 * endless loop that runs one check per interval. Each check has two stages: changed volumes go
 * through the manager's setters, which also save, and then the two sources are compared and
 * corrected directly.
 */
#include "Script/Audio/MainSceneBGMFix.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Platform/DebugOverlay.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"

#include <imgui.h>

#include <cmath>

namespace game {

void MainSceneBGMFix::OnStart() {
    StartRoutine(DelayedStart());
    // The overlay drops the panel once this component is gone.
    if (enableDebugLog)
        rt::DebugOverlay::Get().AddPanel(
            "主场景BGM音量修复", [this] { DrawDebugPanel(); }, this);
}

rt::Routine MainSceneBGMFix::DelayedStart() {
    co_await rt::WaitSeconds{0.2f};
    audioManager = &AudioManager::Instance();
    globalVolumeManager = &GlobalVolumeManager::Instance();
    if (enableDebugLog)
        rt::Log::Info(std::string("MainSceneBGMFix: 开始检查 - AudioManager: ") +
                      (audioManager ? "已找到" : "未找到") +
                      ", GlobalVolumeManager: " + (globalVolumeManager ? "已找到" : "未找到"));
    // Started only once both references are set. With the default interval the first check comes
    // about 2.2 seconds after OnStart.
    StartRoutine(CheckVolumeSync());
}

rt::Routine MainSceneBGMFix::CheckVolumeSync() {
    for (;;) {
        // The interval is read each round, so a changed value counts from the next wait.
        co_await rt::WaitSeconds{checkInterval};
        CheckAndSyncVolume();
    }
}

void MainSceneBGMFix::CheckAndSyncVolume() {
    // Resolved again on each check, since a manager may have gone since the last one.
    if (!globalVolumeManager)
        globalVolumeManager = &GlobalVolumeManager::Instance();
    if (!audioManager)
        audioManager = &AudioManager::Instance();
    const auto [g, s] = globalVolumeManager->GetGlobalVolumeSettings();
    AudioManager& am = *audioManager;
    // The stored value starts at -1, so the first check pushes any volume from 0 to 1. It holds
    // the last pushed value, not the last seen one, so small steps add up: after 0.50, 0.505 is
    // ignored but 0.512 is pushed.
    if (std::fabs(lastBGMVolume - g) > 0.01f) {
        if (enableDebugLog)
            rt::Log::Info("MainSceneBGMFix: BGM音量变化 {0:F2} -> {1:F2}", lastBGMVolume, g);
        am.SetBGMVolume(g);
        lastBGMVolume = g;
    }
    if (std::fabs(lastSFXVolume - s) > 0.01f) {
        if (enableDebugLog)
            rt::Log::Info("MainSceneBGMFix: 音效音量变化 {0:F2} -> {1:F2}", lastSFXVolume, s);
        am.SetSFXVolume(s);
        lastSFXVolume = s;
    }
    if (auto* music = am.bgmSource.get();
        music && music->isPlaying() && std::fabs(music->volume() - g) > 0.01f) {
        // Writes to the source alone, so nothing is saved and the scene's sources are not
        // rescaled.
        music->SetVolume(g);
        if (enableDebugLog)
            rt::Log::Info("MainSceneBGMFix: 强制设置BGM源音量为 {0:F2}", g);
    }
    if (auto* effects = am.sfxSource.get(); effects && std::fabs(effects->volume() - s) > 0.01f) {
        effects->SetVolume(s);
        if (enableDebugLog)
            rt::Log::Info("MainSceneBGMFix: 强制设置音效源音量为 {0:F2}", s);
    }
}

void MainSceneBGMFix::ForceSyncVolume() {
    AudioManager* am = audioManager.get();
    GlobalVolumeManager* gm = globalVolumeManager.get();
    // Unlike the periodic check, this does not fetch a missing manager; without both it does
    // nothing.
    if (!am || !gm)
        return;
    const auto [g, s] = gm->GetGlobalVolumeSettings();
    am->SetBGMVolume(g);
    am->SetSFXVolume(s);
    if (enableDebugLog)
        rt::Log::Info("MainSceneBGMFix: 手动强制同步音量 - BGM: {0:F2}, SFX: {1:F2}", g, s);
}

// The panel can be drawn before DelayedStart has set the references, so each is tested. Text goes
// through "%s" so that a percent sign in it is not read as a format.
void MainSceneBGMFix::DrawDebugPanel() {
    const AudioManager* am = audioManager.get();
    const GlobalVolumeManager* gm = globalVolumeManager.get();
    if (gm)
        ImGui::Text(
            "%s",
            rt::Format("全局 BGM: {0:F2}  音效: {1:F2}", gm->globalBGMVolume, gm->globalSFXVolume).c_str());
    if (am)
        ImGui::Text(
            "%s", rt::Format("AudioManager BGM: {0:F2}  音效: {1:F2}", am->bgmVolume, am->sfxVolume).c_str());
    if (ImGui::Button("强制同步音量"))
        ForceSyncVolume();
}

} // namespace game
