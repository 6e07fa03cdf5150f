#pragma once
// Points the way to the puzzle's holes and tiles that are out of view: while the
// puzzle runs, each hole or tile wholly beyond the screen's edge gets a marker at that
// edge, on the line from the screen's middle towards it, showing its picture and
// an arrow that points to it. The markers are made with the scene (scene data);
// this hands them out each frame, tiles first, and hides the rest.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <memory>
#include <vector>

namespace rt {
class Sprite;
}

namespace game {

class PlayerController;
class PuzzleManager;

class PuzzleEdgeMarkers final : public rt::Component {
public:
    // Each marker: an image on its own object, a label child "<name>Arrow" and, shown
    // over a tile's picture only, a rim child "<name>Rim" (optional).
    std::vector<rt::Ref<rt::SceneObject>> markers;
    rt::Ref<PuzzleManager> puzzle;
    rt::Ref<PlayerController> player; // its bounds are the water's band on screen
    std::shared_ptr<rt::Sprite> holeSprite;
    float inset = 110;    // canvas units from the screen's edge to a marker's middle (its arrow beyond)
    float arrowAway = 50; // canvas units from a marker's middle to its arrow's
    float spacing = 84;   // canvas units between the middles of markers side by side

    struct Shown {
        rt::Ref<rt::SceneObject> target, marker;
    };
    const std::vector<Shown>& shown() const { return showing; }

protected:
    void LateFrame() override;

private:
    std::vector<Shown> showing;
};

} // namespace game
