/*
 * Works out how much of the screen's height the shown HUD elements take, derives a view from those
 * shares, and passes it to the camera, its follower and the player. Refit runs this chain at start
 * and late in each frame. The measured shares are kept between frames, but the view is computed
 * afresh, so a new aspect takes effect at once.
 */
#include "Script/PlayAreaView.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/OrientationLayout.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UISystem.h"
#include "Script/CameraController.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>

namespace game {

namespace {

// The lowest bottom edge (or highest top edge) of the shown elements, in screen
// pixels from the bottom.
float Edge(const std::vector<rt::Ref<rt::RectTransform>>& band, bool lowest, float none) {
    float edge = none;
    for (const auto& ref : band) {
        const rt::RectTransform* rect = ref.get();
        if (!rect || !rect->object().activeInHierarchy())
            continue;
        for (rt::Vec2 c : rect->ScreenCorners())
            edge = lowest ? std::min(edge, c.y) : std::max(edge, c.y);
    }
    return edge;
}

} // namespace

PlayAreaView::Fit PlayAreaView::FitFor(float top, float bottom, float aspect) const {
    const float half = fieldHalfHeight + margin;
    // Each share can reach 0.5, so together they could leave 0 to divide by; the floor of 0.4
    // limits the growth to 2.5 times.
    const float free = std::max(1 - top - bottom, 0.4f);
    float ortho = 0;
    if (shorterSide > 0 && aspect > 0) {
        // The orthographic size is half the view's height, so upright the width is divided by the
        // aspect: 20 units at aspect 0.5 give 20, a view 40 high and 20 wide.
        ortho = aspect >= 1 ? shorterSide / 2 : shorterSide / (2 * aspect);
        ortho = std::min(ortho, maxHalfWidth / aspect);
    } else {
        // Taller by the bands' share, but never wider than the picture.
        ortho = half / free;
        if (aspect > 0)
            ortho = std::min(ortho, maxHalfWidth / aspect);
        ortho = std::max(ortho, half);
    }
    // The free band's middle on the field's middle.
    const float cameraY = ortho * (top - bottom);
    // With the default field, top 0.1, bottom 0.2 and a 16:9 screen, ortho is 13 / 0.7 = 18.57,
    // cameraY is -1.86 and the free band runs from -13 to 13.
    const float freeTop = cameraY + ortho - 2 * ortho * top;
    const float freeBottom = cameraY - ortho + 2 * ortho * bottom;
    return {ortho, cameraY, freeBottom, freeTop};
}

void PlayAreaView::OnStart() {
    rt::UISystem::Get().Refresh(); // the HUD's rects as they will be drawn
    Refit();
    if (rt::Camera* camera = cam.get()) {
        rt::Vec3 at = camera->transform().position();
        camera->transform().SetPosition({at.x, lastCameraY, at.z});
    }
}

float PlayAreaView::TopShare(const std::vector<rt::Ref<rt::RectTransform>>& band, float h) {
    // With no element shown Edge returns h, which makes the share 0; a lowest edge at 880 of 1000
    // gives 0.12.
    return h > 0 ? std::clamp((h - Edge(band, true, h)) / h, 0.0f, 0.5f) : 0.0f;
}

float PlayAreaView::BottomShare(const std::vector<rt::Ref<rt::RectTransform>>& band, float h) {
    if (h <= 0 || !rt::OrientationLayout::IsPortrait())
        return 0;
    return std::clamp(Edge(band, false, 0) / h, 0.0f, 0.5f);
}

void PlayAreaView::MeasureBands(float h) {
    // Screen corners are worked out up the whole tree: only a new layout moves them.
    const rt::UILayout& layout = rt::UISystem::Get().layout();
    const bool current = layout.IsCurrent(rt::Scene::Current());
    if (current && sharesLayout == layout.builds() && measuredTop == topBand && measuredBottom == bottomBand)
        return;
    topShare = TopShare(topBand, h);
    bottomShare = BottomShare(bottomBand, h);
    sharesLayout = current ? layout.builds() : 0;
    measuredTop = topBand;
    measuredBottom = bottomBand;
}

void PlayAreaView::Refit() {
    if (!cam)
        cam = GetComponent<rt::Camera>();
    if (!follow)
        follow = GetComponent<CameraController>();
    rt::Camera* camera = cam.get();
    const float h = static_cast<float>(rt::Screen::height());
    if (!camera || h <= 0)
        return;
    MeasureBands(h);
    const Fit fit = FitFor(topShare, bottomShare, camera->aspect());
    camera->orthographicSize = fit.orthographicSize;
    lastCameraY = fit.cameraY;
    if (CameraController* c = follow.get())
        c->SetBoundaries(-maxHalfWidth, maxHalfWidth, fit.cameraY - fit.orthographicSize,
                         fit.cameraY + fit.orthographicSize);
    if (PlayerController* p = player.get()) {
        const float body = bodyHalfHeight * std::abs(p->transform().localScale().y);
        // Keeping minY at or below 0 and maxY at or above it leaves a valid range for the player's
        // std::clamp, however little room is free. A free bottom of -13 with a body of 1.3 gives
        // -11.7.
        p->minY = std::min(std::max(-fieldHalfHeight, fit.freeBottom + body), 0.0f);
        p->maxY = std::max(std::min(fieldHalfHeight, fit.freeTop - body), 0.0f);
    }
}

} // namespace game
