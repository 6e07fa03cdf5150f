#pragma once
// A view of the 2D world, looking along +z from its object's position. Cameras are
// drawn by depth (lower first), each into its target texture or onto the screen.
//
// Points: screen points are target pixels with the origin at the bottom-left
// corner and y up (as Input reports the pointer); viewport points run 0..1 over the
// camera's viewport; the z of both is the distance from the camera along its view.
// The camera's rotation is ignored: the game's views never turn.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Render/RenderTexture.h"

#include <cstdint>
#include <memory>

namespace rt {

enum class CameraClear { SolidColor, DepthOnly, Nothing };
const char* ToString(CameraClear mode);

class Camera final : public Component {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr const char* kMainTag = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5; // half the view's height in world units
    float fieldOfView = 60;     // vertical, degrees (perspective)
    float nearClipPlane = 0.3f; // kept for views that copy them; the 2D renderer
    float farClipPlane = 1000;  // does not clip by depth
    CameraClear clearMode = CameraClear::SolidColor;
    Color backgroundColor = Color::FromHex(0x0B2340);
    std::uint32_t cullingMask = kAllLayers; // bit n: draw objects on layer n
    float depth = 0;
    Rect viewport{0, 0, 1, 1}; // part of the target drawn, 0..1, bottom-left origin
    std::shared_ptr<RenderTexture> targetTexture;

    // Size of what the camera draws into: its target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    // The viewport in target pixels (bottom-left origin), and width ÷ height.
    Rect pixelRect() const;
    float aspect() const;
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    // Half the view's height in world units at a distance in front of the camera.
    float HalfHeightAt(float distance) const;
    // The world rectangle seen at that distance.
    Rect ViewRect(float distance) const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;

    // The first enabled camera on an active object tagged "MainCamera", else null.
    static Camera* Main();
    // The first enabled camera on an active object, else null.
    static Camera* First();
    static Camera* MainOrFirst();

private:
    friend class Renderer;
    int hidingRest_ = 0; // frames the renderer draws this view without hiding, since it found little to hide
};

} // namespace rt
