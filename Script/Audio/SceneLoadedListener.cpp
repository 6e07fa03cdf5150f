/*
 * Keeps one scene-loaded subscription by its id, with zero meaning not connected, so Disconnect
 * does nothing before Connect or when repeated.
 */
#include "Script/Audio/SceneLoadedListener.h"

#include "Runtime/Core/SceneManager.h"

namespace game {

void SceneLoadedListener::Connect(rt::Component& owner, std::function<void(const std::string&)> handler) {
    id_ = rt::SceneManager::Instance().sceneLoaded().Connect(owner, std::move(handler));
}

void SceneLoadedListener::Disconnect() {
    if (id_ != 0)
        rt::SceneManager::Instance().sceneLoaded().Disconnect(id_);
    id_ = 0;
}

} // namespace game
