/*
 * Shows an enlarged view of the scene around a UI rectangle. A second camera renders into a
 * texture that the RawImage displays; it is placed over the world point under the rectangle's
 * centre and given a narrower view than the source camera. WhenCreated builds camera, texture and
 * image link in that order, and LateFrame then keeps position, zoom and texture size in step. The
 * texture is shared by camera and image, so replacing it means detaching both, creating a new one
 * and attaching it again.
 */
#include "Script/Event/MagnifyArea.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/RenderTexture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/RawImage.h"
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game {

rt::Camera* MagnifyArea::MagnifyCamera() const { return magnifyCamera.get(); }

void MagnifyArea::WhenCreated() {
    rawImage = GetComponent<rt::RawImage>();
    rectTransform = GetComponent<rt::RectTransform>();
    canvas = object().GetComponentInParent<rt::Canvas>();
    // A camera assigned beforehand is kept; the main camera is only the fallback.
    if (!sourceCamera)
        sourceCamera = rt::Camera::Main();
    // The camera has to exist first, because RecreateRenderTexture hands it the new texture as its
    // target.
    CreateMagnifyCamera();
    RecreateRenderTexture();
    ApplyTextureToRawImage();
    SyncCameraParams();
    if (auto* rect = rectTransform.get())
        lastRectSize = rect->size();
}

void MagnifyArea::CreateMagnifyCamera() {
    // Created without a parent, so it does not belong to this object's hierarchy and WhenDestroyed
    // has to remove it explicitly.
    auto& o = object().scene().CreateObject("MagnifyCamera");
    cameraObject = &o;
    auto& camera = o.AddComponent<rt::Camera>();
    magnifyCamera = &camera;
    if (rt::Camera* source = sourceCamera.get()) {
        o.transform().SetPosition(source->transform().position());
        o.transform().SetRotation(source->transform().rotation());
        // Projection mode, background and clear mode are copied only here; later changes to them
        // on the source camera are not followed.
        camera.orthographic = source->orthographic;
        camera.nearClipPlane = source->nearClipPlane;
        camera.farClipPlane = source->farClipPlane;
        camera.backgroundColor = source->backgroundColor;
        camera.clearMode = source->clearMode;
    }
    camera.cullingMask = cullingMask;
    camera.SetEnabled(true);
}

MagnifyArea::PixelSize MagnifyArea::GetPixelSize() const {
    rt::RectTransform* rect = rectTransform.get();
    if (!rect)
        return {};
    const rt::Vec2 size = rect->size(), scale = GetCanvasScale();
    // Converts canvas units to pixels: 200 x 100 at scale 1.5 becomes 300 x 150. The minimum of 1
    // keeps a collapsed rectangle from asking for an empty texture.
    return {std::max(1, rt::RoundToInt(size.x * scale.x)), std::max(1, rt::RoundToInt(size.y * scale.y))};
}

rt::Vec2 MagnifyArea::GetCanvasScale() const {
    if (rt::Canvas* c = canvas.get()) {
        auto* scaler = c->rootCanvas().GetComponent<rt::CanvasScaler>();
        // A screen canvas's world scale is its screen pixels per canvas unit.
        if (c->mode() != rt::CanvasRenderMode::WorldSpace && scaler &&
            scaler->scaleMode != rt::CanvasScaleMode::ConstantPixelSize) {
            const rt::Vec3 s = c->transform().lossyScale();
            return {s.x, s.y};
        }
    }
    const rt::Vec3 s = transform().lossyScale();
    return {s.x, s.y};
}

bool MagnifyArea::NeedsResize(const std::shared_ptr<rt::RenderTexture>& texture, PixelSize pixelSize) {
    return !texture || texture->width() != pixelSize.width || texture->height() != pixelSize.height;
}

void MagnifyArea::RecreateRenderTexture() {
    const PixelSize size = GetPixelSize();
    // Releasing first detaches the old texture from camera and image while renderTexture still
    // identifies it.
    ReleaseRenderTexture();
    renderTexture = rt::RenderTexture::Create(size.width, size.height, "MagnifyRT");
    if (auto* camera = magnifyCamera.get())
        camera->targetTexture = renderTexture;
}

void MagnifyArea::ApplyTextureToRawImage() {
    if (auto* image = rawImage.get()) {
        image->texture = nullptr;
        image->renderTexture = renderTexture;
        image->uvRect = {0, 0, 1, 1};
    }
}

void MagnifyArea::ReleaseRenderTexture() {
    if (auto* camera = magnifyCamera.get())
        camera->targetTexture = nullptr;
    // The image is cleared only if it still shows this texture, so one assigned by other code
    // stays. Calling the method again with no texture left is harmless, as happens when disabling
    // is followed by destruction.
    if (auto* image = rawImage.get(); image && image->renderTexture == renderTexture)
        image->renderTexture = nullptr;
    if (renderTexture) {
        renderTexture->Release();
        renderTexture.reset();
    }
}

rt::Vec3 MagnifyArea::GetUIScreenCenter() const {
    rt::Canvas* c = canvas.get();
    rt::RectTransform* rect = rectTransform.get();
    if (!c || !rect)
        return {};
    rt::Vec3 mean{};
    // Four corners weighted by a quarter each give the centre wherever the pivot lies: (0,0),
    // (0,100), (200,100) and (200,0) average to (100,50).
    for (const rt::Vec3& corner : rect->WorldCorners())
        mean = mean + corner * 0.25f;
    // Corners on an overlay canvas are already in screen coordinates; for other modes they are
    // world points and must be projected through the source camera.
    if (c->mode() == rt::CanvasRenderMode::ScreenOverlay)
        return mean;
    if (rt::Camera* source = sourceCamera.get())
        return source->WorldToScreenPoint(mean);
    return mean;
}

void MagnifyArea::UpdateMagnifyCameraPosition() {
    rt::Camera* source = sourceCamera.get();
    rt::SceneObject* o = cameraObject.get();
    if (!source || !o || !rectTransform)
        return;
    const rt::Vec3 c = GetUIScreenCenter();
    const rt::Vec3 sourcePosition = source->transform().position();
    // An orthographic view gives the same x and y at any depth, so a value just past the near
    // plane will do. In perspective the depth matters: a camera at z = -10 looking along z uses 10
    // and so hits the plane z = 0.
    const float depth = source->orthographic ? source->nearClipPlane + 1 : std::fabs(sourcePosition.z);
    const rt::Vec3 world = source->ScreenToWorldPoint({c.x, c.y, depth});
    // Keeps the source's z, so the magnifier only shifts sideways.
    o->transform().SetPosition(rt::Vec3{world.x, world.y, sourcePosition.z});
    o->transform().SetRotation(source->transform().rotation());
}

void MagnifyArea::SyncCameraParams() {
    rt::Camera* source = sourceCamera.get();
    rt::Camera* camera = magnifyCamera.get();
    if (!source || !camera)
        return;
    camera->cullingMask = cullingMask;
    // The floor prevents division by zero or a negative magnification. With magnification 2, an
    // orthographic size of 5 becomes 2.5 and a field of view of 60 becomes 30, so less of the
    // world fills the picture.
    const float factor = std::max(magnification, kMinMagnification);
    if (camera->orthographic) {
        camera->orthographicSize = std::max(kMinMagnification, source->orthographicSize / factor);
        return;
    }
    camera->fieldOfView = std::clamp(source->fieldOfView / factor, 1.0f, 179.0f);
    camera->nearClipPlane = source->nearClipPlane;
    camera->farClipPlane = source->farClipPlane;
}

void MagnifyArea::LateFrame() {
    if (auto* rect = rectTransform.get()) {
        // A rectangle whose size changed gets its texture at once.
        if (rect->size() != lastRectSize) {
            lastRectSize = rect->size();
            RecreateRenderTexture();
            ApplyTextureToRawImage();
        }
    }
    if (!sourceCamera)
        return;
    UpdateMagnifyCameraPosition();
    SyncCameraParams();
    // Catches what the size check above cannot: a canvas scale going from 1 to 1.5 changes the
    // pixel size but not the rectangle. It also rebuilds the texture after WhenDisabled released
    // it, since a null texture counts as needing a resize.
    if (NeedsResize(renderTexture, GetPixelSize())) {
        RecreateRenderTexture();
        ApplyTextureToRawImage();
    }
}

void MagnifyArea::WhenEnabled() {
    if (auto* camera = magnifyCamera.get())
        camera->SetEnabled(true);
}

void MagnifyArea::WhenDisabled() {
    if (auto* camera = magnifyCamera.get())
        camera->SetEnabled(false);
    ReleaseRenderTexture();
}

void MagnifyArea::WhenDestroyed() {
    ReleaseRenderTexture();
    // The check avoids a second Destroy when the camera object is already going away.
    if (rt::SceneObject* o = cameraObject.get(); o && !o->IsDestroying())
        rt::Destroy(*o);
}

} // namespace game
