#pragma once
// A scene-loaded handler that a component connects when it is enabled and drops
// when it is disabled.
#include "Runtime/Core/Component.h"

#include <functional>
#include <string>

namespace game {

class SceneLoadedListener final {
public:
    void Connect(rt::Component& owner, std::function<void(const std::string&)> handler);
    void Disconnect();

private:
    int id_ = 0;
};

} // namespace game
