/*
 * Drives a launcher by named, scheduled calls rather than by a timer of its own. StartLaunching
 * schedules the warning flash and a repeating LaunchCycle; each cycle fires a volley through
 * LaunchAllTorpedoes until currentLaunchCount reaches the maximum, and the cycle after that ends
 * the run. LaunchNow and LaunchAfter reach the same volley code without a run, so their volleys
 * raise the same count. Firing also ends the flashing, which alternates the sprite between two
 * colours. EveryFrame only turns the launcher.
 */
#include "Script/Torpedo/TorpedoLauncher.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Compares within a small tolerance on all four channels, because ToggleFlash reads the sprite's
// colour back to learn which phase it is in.
bool SameColor(const rt::Color& a, const rt::Color& b) {
    constexpr float e = 1e-5f;
    return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e &&
           std::abs(a.a - b.a) < e;
}

} // namespace

// The strings must match those given to Invoke, InvokeRepeating and CancelInvoke. They are defined
// here because OnStart may already schedule calls by name.
void TorpedoLauncher::WhenCreated() {
    // Run by name through the delayed and repeating invocation.
    DefineMethod("LaunchCycle", [this] { LaunchCycle(); });
    DefineMethod("StartFlashing", [this] { StartFlashing(); });
    DefineMethod("ToggleFlash", [this] { ToggleFlash(); });
    DefineMethod("LaunchAllTorpedoes", [this] { LaunchAllTorpedoes(); });
}

// A missing sprite renderer is added, while a missing audio source is accepted: Play is then
// silent.
void TorpedoLauncher::OnStart() {
    spriteRenderer = GetComponent<rt::SpriteRenderer>();
    if (!spriteRenderer)
        spriteRenderer = &object().AddComponent<rt::SpriteRenderer>();
    audioSource = GetComponent<rt::AudioSource>();
    if (autoLaunch)
        StartLaunching();
}

void TorpedoLauncher::EveryFrame() {
    if (!enableRotation)
        return;
    // Scaling by the frame time keeps the turn rate independent of the frame rate: 30 a second
    // over 0.02 s is a step of 0.6.
    const float step = rotationSpeed * rt::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() + (clockwise ? step : -step));
}

void TorpedoLauncher::StartLaunching() {
    if (isLaunching)
        return;
    if (maxLaunchCount <= 0)
        maxLaunchCount = 1;
    isLaunching = true;
    currentLaunchCount = 0;
    // The warning is timed to end at the first volley: launchTime 3 with flashDuration 1 starts it
    // at 2 s. A launchTime of 0.5 is shorter than the flash, so it starts at once, and 0 leaves no
    // time for one.
    if (enableFlashing) {
        if (launchTime > flashDuration)
            Invoke("StartFlashing", launchTime - flashDuration);
        else if (launchTime > 0)
            StartFlashing();
    }
    InvokeRepeating("LaunchCycle", launchTime, launchInterval);
}

void TorpedoLauncher::StopLaunching() {
    isLaunching = false;
    CancelInvoke("LaunchCycle");
    CancelInvoke("StartFlashing");
    CancelInvoke("LaunchAllTorpedoes");
    StopFlashing();
}

void TorpedoLauncher::RestartLaunch() {
    StopLaunching();
    StartLaunching();
}

// The run ends one interval after its last volley: with a maximum of 1, launchTime 0 and interval
// 2, it fires at 0 s and clears isLaunching at 2 s.
void TorpedoLauncher::LaunchCycle() {
    if (currentLaunchCount < maxLaunchCount) {
        LaunchAllTorpedoes();
        return;
    }
    isLaunching = false;
    CancelInvoke("LaunchCycle");
}

void TorpedoLauncher::LaunchAllTorpedoes() {
    if (!torpedoPrefab) {
        rt::Log::Error("鱼雷预制体未设置！");
        return;
    }
    StopFlashing();
    hasLaunched = true;
    currentLaunchCount += 1;
    Play(launchSound);
    const rt::Vec3 centre = transform().position();
    // A negative count becomes 0, and with 0 the loop, and so the division by count, never runs.
    const int count = std::max(torpedoCount, 0);
    for (int i = 0; i < count; ++i) {
        // In world axes: the launcher's own turn does not enter.
        const float theta =
            static_cast<float>(i) * (spreadAngle / static_cast<float>(count)) - spreadAngle / 2;
        // Dividing the spread by the count, not by count - 1, keeps a full circle free of doubles:
        // 5 over 360 gives -180, -108, -36, 36 and 108 degrees.
        const float rad = theta * kDegToRad;
        const rt::Vec3 at = centre + rt::Vec3{std::cos(rad), std::sin(rad), 0} * launchRadius;
        rt::SceneObject* torpedo = rt::Instantiate(*torpedoPrefab, at, 0);
        if (!torpedo)
            continue;
        torpedo->SetParent(&object(), true);
        rt::Collider* collider = torpedo->GetComponent<rt::Collider>();
        if (!collider)
            collider = &torpedo->AddComponent<rt::CircleCollider>(0.5f);
        // Torpedo handles contact in TriggerBegin, so the collider is made a trigger whether it
        // came with the prefab or was added here.
        collider->SetTrigger(true);
        rt::Log::Info("发射第 {0} 颗鱼雷，角度：{1}°", i + 1, theta);
    }
    rt::Log::Info("一次性发射了 {0} 颗鱼雷！", torpedoCount);
}

void TorpedoLauncher::StartFlashing() {
    // Only the first volley of a run is announced.
    if (isFlashing || hasLaunched)
        return;
    // Set before ToggleFlash, which does nothing while it is false. The direct call shows the
    // first change at once; the repeats follow after flashInterval.
    isFlashing = true;
    Play(warningSound);
    ToggleFlash();
    InvokeRepeating("ToggleFlash", flashInterval, flashInterval);
}

void TorpedoLauncher::ToggleFlash() {
    auto* sr = spriteRenderer.get();
    if (!sr || !isFlashing)
        return;
    sr->color = SameColor(sr->color, normalColor) ? flashColor : normalColor;
}

void TorpedoLauncher::StopFlashing() {
    if (!isFlashing)
        return;
    isFlashing = false;
    CancelInvoke("ToggleFlash");
    if (auto* sr = spriteRenderer.get())
        sr->color = normalColor;
}

// A delay no longer than flashDuration gets no warning; delay 3 with flashDuration 1 flashes from
// 2 s.
void TorpedoLauncher::LaunchAfter(float delay) {
    if (enableFlashing && delay - flashDuration > 0)
        Invoke("StartFlashing", delay - flashDuration);
    Invoke("LaunchAllTorpedoes", delay);
}

void TorpedoLauncher::SetLaunchTime(float newLaunchTime) {
    launchTime = newLaunchTime;
    rt::Log::Info("TorpedoLauncher: 发射时间已设置为 {0} 秒", launchTime);
}

// StartLaunching hands the interval to the scheduler, so a new value counts from the next run.
void TorpedoLauncher::SetLaunchInterval(float newInterval) {
    launchInterval = newInterval;
    rt::Log::Info("TorpedoLauncher: 发射间隔已设置为 {0} 秒", launchInterval);
}

// LaunchCycle reads the maximum each time, so a change also affects a run in progress.
void TorpedoLauncher::SetMaxLaunchCount(int newMaxCount) {
    maxLaunchCount = std::max(newMaxCount, 1);
    rt::Log::Info("TorpedoLauncher: 最大发射次数已设置为 {0}", maxLaunchCount);
}

std::string TorpedoLauncher::GetLaunchStatus() const {
    return rt::Format("发射状态 - 已发射: {0}, 当前次数: {1}/{2}, 正在发射: {3}, 闪烁: {4}", hasLaunched,
                      currentLaunchCount, maxLaunchCount, isLaunching, isFlashing);
}

std::string TorpedoLauncher::GetLaunchSettings() const {
    return rt::Format("发射设置 - 发射时间: {0}s, 发射间隔: {1}s, 鱼雷数量: {2}, 分散角度: {3}°", launchTime,
                      launchInterval, torpedoCount, spreadAngle);
}

void TorpedoLauncher::Play(const std::shared_ptr<rt::AudioClip>& clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip, soundVolume);
}

} // namespace game
