/*
 * Plays the harm rumbles through static calls that look up the scene's component each time and do
 * nothing without a scene, without the component or while it's off.
 */
#include "Script/Haptics/HarmRumble.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Rumble.h"

namespace game {

void HarmRumble::LifeLost() {
    HarmRumble* rumble = rt::Scene::Exists() ? rt::FindFirst<HarmRumble>() : nullptr;
    if (rumble && rumble->on)
        rt::Rumble::Play(rumble->lifeLostStrength, rumble->lifeLostSeconds);
}

void HarmRumble::Swallowed() {
    HarmRumble* rumble = rt::Scene::Exists() ? rt::FindFirst<HarmRumble>() : nullptr;
    if (!rumble || !rumble->on || rumble->swallowed)
        return;
    // Set only when a rumble really plays, so a touch while switched off doesn't use it up.
    rumble->swallowed = true;
    rt::Rumble::Play(rumble->swallowedStrength, rumble->swallowedSeconds);
}

} // namespace game
