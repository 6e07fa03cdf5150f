#pragma once
// The stutter event imitates a lag spike whenever the player is crowded: the scene
// stops for a moment (fish, the bully fish, bullets, currents; the player is held),
// a translucent afterimage of the player eats for it, and at the end every stopped
// object jumps to where it would have been, so the world skips ahead.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class Fish;
class Referee;
class WaterCurrent;
class PlayerController;

class StutterManager final : public rt::Component {
public:
    float detectionRange = 8;
    int stutterFishThreshold = 5;
    float stutterFreezeDuration = 2;
    float stutterCooldownDuration = 5;
    float afterimageDuration = 3;
    float afterimageAlpha = 0.6f;
    rt::TemplateRef afterimagePrefab;
    std::shared_ptr<rt::AudioClip> stutterSound;
    std::shared_ptr<rt::AudioClip> afterimageEatSound;
    float stutterSoundVolume = 0.7f;
    float afterimageEatSoundVolume = 0.5f;
    // The afterimage's circle radius per unit of the player's size (local units).
    // Levels whose pictures are larger than a unit set it so the copy eats with the
    // player's own reach.
    float afterimageRadiusPerSize = 0.5f;

    void StartStutterEvent();
    void StopStutterEvent();
    bool IsInCooldown() const { return isInCooldown; }
    float GetRemainingCooldownTime() const;
    bool IsScreenFrozen() const { return isScreenFrozen; }
    bool IsStutterEventActive() const { return isStutterEventActive; }
    std::size_t afterimageCount() const { return activeAfterimages.size(); }
    void OnAfterimageEatFish(Fish& fish);
    void RemoveAfterimage(rt::SceneObject* afterimage);

protected:
    void OnStart() override;

private:
    rt::Routine CrowdCheck();
    rt::Routine Stutter();
    rt::Routine FreezeMonitor();
    int CountFishAround() const;
    void FreezeScreen();
    void FreezeFishObject(rt::SceneObject& obj);
    void UnfreezeScreen();
    void DisableOceanCurrents();
    void RestoreOceanCurrents();
    void CreateAfterimage();
    bool IsRecorded(const rt::SceneObject& obj) const;

    rt::Ref<PlayerController> playerController;
    rt::Ref<Referee> gameManager;
    rt::Ref<rt::AudioSource> audioSource;
    bool isStutterEventActive = false;
    rt::RoutineHandle stutterCheckRoutine;
    std::vector<rt::Ref<rt::SceneObject>> activeAfterimages;
    bool isInCooldown = false;
    float lastStutterTime = 0;
    bool isScreenFrozen = false;
    std::vector<rt::Ref<rt::SceneObject>> allFishObjects;
    std::vector<rt::Vec2> fishOriginalVelocities;
    std::vector<rt::Vec3> fishExpectedPositions;
    rt::RoutineHandle freezeMonitorRoutine;
    std::vector<rt::Ref<WaterCurrent>> allOceanCurrents;
    std::vector<bool> oceanCurrentsOriginalEnabled;
};

} // namespace game
