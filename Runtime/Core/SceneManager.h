#pragma once
// Scenes registered by name with a builder; loads happen at the next frame boundary.
#include "Runtime/Core/Signal.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

class Scene;

class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Instance();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.contains(name); }
    std::vector<std::string> Names() const;

    // Asks for a load at the next frame boundary; an unknown name logs an error
    // and changes nothing.
    bool LoadScene(const std::string& name);
    void ReloadActive();
    const std::string& activeSceneName() const { return active_; }
    bool loadPending() const { return !pending_.empty(); }
    // The scene a load at the next frame boundary builds (empty: none).
    const std::string& pendingScene() const { return pending_; }
    // While the old scene unloads (sceneUnloading), the scene that replaces it.
    const std::string& loadingScene() const { return loading_; }

    // Called by the host at the frame boundary (and by tests that build a scene now).
    void ApplyPendingLoad(Scene& scene);
    void LoadNow(Scene& scene, const std::string& name);

    // Sent after a scene has been built and its components created.
    Signal<const std::string&>& sceneLoaded() { return sceneLoaded_; }
    // Sent before the old scene's objects are destroyed.
    Signal<const std::string&>& sceneUnloading() { return sceneUnloading_; }

    void Reset();

private:
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
    std::string loading_;
    Signal<const std::string&> sceneLoaded_;
    Signal<const std::string&> sceneUnloading_;
};

// Shorthands for game code.
inline bool LoadScene(const std::string& name) { return SceneManager::Instance().LoadScene(name); }
inline const std::string& ActiveSceneName() { return SceneManager::Instance().activeSceneName(); }

} // namespace rt
