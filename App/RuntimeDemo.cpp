/*
 * Registers a scene named "RuntimeDemo" whose builder creates a single object, "Demo".
 */
#include "App/RuntimeDemo.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"

namespace app {

void RegisterRuntimeDemo() {
    rt::SceneManager::Instance().Register("RuntimeDemo", [](rt::Scene& scene) { scene.CreateObject("Demo"); });
}

} // namespace app
