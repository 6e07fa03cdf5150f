/*
 * Loads a scene by name, after a fade-out when the current scene has a fader. FadeOutAndLoad does
 * not check the name; SimpleSceneButton asks Exists first.
 */
#include "Script/LevelControl/SceneLoading.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Script/Shared/SceneFader.h"

namespace game {

bool SceneLoading::Exists(const std::string& sceneName) {
    return rt::SceneManager::Instance().Has(sceneName);
}

void SceneLoading::FadeOutAndLoad(const std::string& sceneName) {
    // The name is captured by value, as the callback may outlive the caller's string.
    if (auto* transition = rt::FindFirst<SceneFader>())
        transition->StartFadeOut([sceneName] { rt::LoadScene(sceneName); });
    else
        rt::LoadScene(sceneName);
}

} // namespace game
