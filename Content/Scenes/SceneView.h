#pragma once
// What every scene is seen through: the main camera, and a background picture
// behind everything (its scale is for the caller, who knows what it must cover).
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {
class Camera;
class Scene;
class SpriteRenderer;
} // namespace rt

namespace game {

class SceneView final {
public:
    static rt::Camera& AddCamera(rt::Scene& scene, float orthographicSize, rt::Color water);
    static rt::SpriteRenderer& AddBackground(rt::Scene& scene, const std::string& art);
};

} // namespace game
