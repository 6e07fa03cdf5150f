#pragma once
// Loading a scene from a menu button: through the scene's fade-out when it has a
// SceneTransitionManager, else at once.
#include <string>

namespace game {

class SceneLoading final {
public:
    static bool Exists(const std::string& sceneName);
    static void FadeOutAndLoad(const std::string& sceneName);
};

} // namespace game
