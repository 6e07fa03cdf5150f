#pragma once
// A level hazard: it turns slowly, flashes as a warning, then fires a ring of
// torpedoes at once, again every interval up to its maximum of volleys. The
// torpedoes are its children, so its turning bends their paths.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>
#include <string>

namespace rt {
class AudioClip;
class AudioSource;
class SpriteRenderer;
} // namespace rt

namespace game {

class TorpedoLauncher final : public rt::Component {
public:
    float launchTime = 0;
    bool autoLaunch = true;
    float launchInterval = 2;
    int maxLaunchCount = 1;
    bool enableRotation = true;
    float rotationSpeed = 30;
    bool clockwise = true;
    rt::TemplateRef torpedoPrefab;
    int torpedoCount = 5;
    float launchRadius = 2;
    float spreadAngle = 360;
    bool enableFlashing = true;
    float flashInterval = 0.1f;
    float flashDuration = 1;
    rt::Color flashColor{1, 0, 0, 1};
    rt::Color normalColor{1, 1, 1, 1};
    // Heard while it warns and when a volley leaves.
    std::shared_ptr<rt::AudioClip> warningSound, launchSound;
    float soundVolume = 0.6f;

    void StartLaunching();
    void StopLaunching();
    void StartLaunch() { StartLaunching(); }
    void RestartLaunch();
    void LaunchNow() { LaunchAllTorpedoes(); }
    void LaunchAfter(float delay);
    void SetLaunchTime(float newLaunchTime);
    void SetLaunchInterval(float newInterval);
    void SetMaxLaunchCount(int newMaxCount);
    std::string GetLaunchStatus() const;
    std::string GetLaunchSettings() const;
    bool IsLaunching() const { return isLaunching || hasLaunched; }
    bool IsFlashing() const { return isFlashing; }
    int launchCount() const { return currentLaunchCount; }

protected:
    void WhenCreated() override;
    void OnStart() override;
    void EveryFrame() override;

private:
    void LaunchCycle();
    void StartFlashing();
    void ToggleFlash();
    void StopFlashing();
    void LaunchAllTorpedoes();
    void Play(const std::shared_ptr<rt::AudioClip>& clip);

    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    rt::Ref<rt::AudioSource> audioSource;
    bool isFlashing = false;
    bool hasLaunched = false;
    int currentLaunchCount = 0;
    bool isLaunching = false;
};

} // namespace game
