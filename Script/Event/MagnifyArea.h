#pragma once
// Turns a UI rectangle into a magnifying glass: a second camera follows the source
// camera, centres on the world point under the rectangle, zooms by magnification
// and renders into a texture of the rectangle's pixel size, shown in the
// rectangle's raw image. Needs a RectTransform and a RawImage on its object.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <cstdint>
#include <memory>

namespace rt {
class Camera;
class Canvas;
class RawImage;
class RectTransform;
class RenderTexture;
} // namespace rt

namespace game {

class MagnifyArea final : public rt::Component {
public:
    static constexpr float kMinMagnification = 0.0001f;

    float magnification = 2;
    rt::Ref<rt::Camera> sourceCamera; // none: the scene's main camera at creation
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    struct PixelSize {
        int width = 1, height = 1;
        bool operator==(const PixelSize&) const = default;
    };

    rt::Camera* MagnifyCamera() const;
    const std::shared_ptr<rt::RenderTexture>& RenderTexture() const { return renderTexture; }

    void CreateMagnifyCamera();
    void RecreateRenderTexture();
    void ApplyTextureToRawImage();
    void SyncCameraParams();
    void ReleaseRenderTexture();
    void UpdateMagnifyCameraPosition();
    PixelSize GetPixelSize() const;
    static bool NeedsResize(const std::shared_ptr<rt::RenderTexture>& texture, PixelSize pixelSize);
    rt::Vec3 GetUIScreenCenter() const;
    rt::Vec2 GetCanvasScale() const;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void LateFrame() override;
    void WhenDestroyed() override;

private:
    rt::Ref<rt::RawImage> rawImage;
    rt::Ref<rt::RectTransform> rectTransform;
    rt::Ref<rt::Camera> magnifyCamera;
    rt::Ref<rt::SceneObject> cameraObject;
    std::shared_ptr<rt::RenderTexture> renderTexture;
    rt::Ref<rt::Canvas> canvas;
    rt::Vec2 lastRectSize{-1, -1};
};

} // namespace game
