#pragma once
// The main camera both demo pages look through: ten units of deep blue water high.
#include "Runtime/Core/Scene.h"

namespace demo {

class DemoCamera final {
public:
    static rt::SceneObject& Add(rt::Scene& scene);
};

} // namespace demo
