#pragma once
// Fits the main camera's view to the screen so that the playing field lies between
// the HUD's bands: the panels along the top and, on a phone held upright, the touch
// controls along the bottom. The view shows a set number of world units across the
// screen's shorter side (so the fish are as big on every screen), or else grows
// taller by the bands' share of the screen to show the whole field; never wider
// than the level's picture, and centred on the field. Where the free band is lower
// than the field, the player's movement bounds shrink instead, so the player is
// never under the HUD. Runs after the camera follow each frame; the bands are
// measured again only when the UI has changed.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <cstdint>
#include <vector>

namespace rt {
class Camera;
class RectTransform;
} // namespace rt

namespace game {

class CameraController;
class PlayerController;

class PlayAreaView final : public rt::Component {
public:
    std::vector<rt::Ref<rt::RectTransform>> topBand;    // elements along the top
    std::vector<rt::Ref<rt::RectTransform>> bottomBand; // along the bottom, counted upright only
    float fieldHalfWidth = 31, fieldHalfHeight = 12;    // the player's bounds
    float margin = 1;                                   // water shown past the field's top and bottom
    float maxHalfWidth = 34;                            // the view stays on the picture
    float bodyHalfHeight = 1.3f;                        // the player's half height at scale 1
    float shorterSide = 0; // world units across the screen's shorter side; 0: the field's height fits
    rt::Ref<PlayerController> player;

    struct Fit {
        float orthographicSize, cameraY;
        float freeBottom, freeTop; // world heights of the free band's edges
    };
    // The view for a screen whose top `top` and bottom `bottom` shares are taken by
    // the HUD, at the given aspect (width / height).
    Fit FitFor(float top, float bottom, float aspect) const;
    // The shares of the screen height the bands take now: the top band's, and the
    // bottom band's upright (sideways the thumbs' controls sit in the corners).
    static float TopShare(const std::vector<rt::Ref<rt::RectTransform>>& band, float screenHeight);
    static float BottomShare(const std::vector<rt::Ref<rt::RectTransform>>& band, float screenHeight);

protected:
    void OnStart() override;
    void LateFrame() override { Refit(); }

private:
    void Refit();
    void MeasureBands(float screenHeight);

    rt::Ref<rt::Camera> cam;
    rt::Ref<CameraController> follow;
    float lastCameraY = 0;
    // The bands' shares of the screen height, and the UI layout they were measured
    // in (0: none that still holds) with the bands as they were then.
    float topShare = 0, bottomShare = 0;
    std::uint64_t sharesLayout = 0;
    std::vector<rt::Ref<rt::RectTransform>> measuredTop, measuredBottom;
};

} // namespace game
