/*
 * Builds the tagged camera at z = -10 and returns its object, so a page can add further
 * components, such as a drift.
 */
#include "Demo/DemoCamera.h"

#include "Runtime/Render/Camera.h"

namespace demo {

rt::SceneObject& DemoCamera::Add(rt::Scene& scene) {
    auto& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag(rt::Camera::kMainTag);
    camObj.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& cam = camObj.AddComponent<rt::Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = rt::Color::FromHex(0x03142B);
    return camObj;
}

} // namespace demo
