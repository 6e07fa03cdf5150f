#pragma once
// A scene's volume watchdog: every few seconds of game time it copies the global
// volumes into the audio manager and pulls the manager's two sources back to the
// global volumes when they have drifted.
#include "Runtime/Core/Component.h"

namespace game {

class AudioManager;
class GlobalVolumeManager;

class MainSceneBGMFix final : public rt::Component {
public:
    float checkInterval = 2;
    bool enableDebugLog = false;
    rt::Ref<AudioManager> audioManager;
    rt::Ref<GlobalVolumeManager> globalVolumeManager;

    void ForceSyncVolume();
    void CheckAndSyncVolume();

protected:
    void OnStart() override;

private:
    rt::Routine DelayedStart();
    rt::Routine CheckVolumeSync();
    void DrawDebugPanel();

    float lastBGMVolume = -1;
    float lastSFXVolume = -1;
};

} // namespace game
