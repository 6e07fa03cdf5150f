/*
 * Holds scene builders by name and swaps the running scene's contents for another's. LoadScene
 * only records a name, ApplyPendingLoad picks it up, and LoadNow does the swap: it signals the
 * unload, drops the non-persistent objects, runs the builder, delivers the held creation callbacks
 * and signals the load.
 */
#include "Runtime/Core/SceneManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"

namespace rt {

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : builders_)
        out.push_back(name);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!builders_.contains(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not registered", name);
        return false;
    }
    // A second request before the boundary replaces the first, so only the last name is loaded.
    pending_ = name;
    return true;
}

void SceneManager::ReloadActive() {
    if (!active_.empty())
        LoadScene(active_);
}

void SceneManager::ApplyPendingLoad(Scene& scene) {
    if (pending_.empty())
        return;
    // Emptied before the load, so a LoadScene made by a builder or listener meanwhile stays
    // pending for the next boundary.
    std::string name = std::move(pending_);
    pending_.clear();
    LoadNow(scene, name);
}

void SceneManager::LoadNow(Scene& scene, const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not registered", name);
        return;
    }
    if (!active_.empty()) {
        loading_ = name;
        sceneUnloading_.Emit(active_);
        loading_.clear();
    }
    scene.UnloadNonPersistent();
    active_ = name;
    // Creation callbacks wait until the builder has finished, so they see the complete hierarchy.
    scene.BeginConstruction();
    it->second(scene);
    scene.EndConstruction(nullptr);
    sceneLoaded_.Emit(name);
}

void SceneManager::Reset() {
    active_.clear();
    pending_.clear();
    sceneLoaded_.Clear();
    sceneUnloading_.Clear();
}

} // namespace rt
