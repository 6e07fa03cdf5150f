#pragma once
// An honest sign of what may be eaten: while `showCue` is set, every fish that
// would cost the player a life wears a red ring of spikes and every fish the player
// would eat a faint, soft green glow (SizeCueOutline: the shapes tell them apart
// without the colours). The colours come from the referee's live rule, so
// they turn round while small eats big, and a refused eat (the puzzle) shows no
// green. While the blind box runs no fish wears one: the event keeps its trick.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/SizeCueOutline.h"

#include <map>
#include <memory>
#include <tuple>

namespace rt {
class Sprite;
class SpriteRenderer;
} // namespace rt

namespace game {

class Fish;
class FishDisguiseManager;
class GameManager;
class PlayerController;

class FishSizeCue final : public rt::Component {
public:
    enum class Cue { None, Danger, Edible };

    bool showCue = false;
    rt::Color dangerColor{1, 0.18f, 0.15f, 0.95f};
    rt::Color edibleColor{0.45f, 1, 0.55f, 0.8f};
    // The ring's width in picture pixels for a fish drawn at scale 1: smaller fish
    // get wider rings in their picture, so every ring looks about as thin on screen.
    float outlineAtScaleOne = 2.7f;
    static constexpr const char* kOutlineName = "SizeCue";

    // The cue this fish should wear now.
    Cue CueFor(const Fish& fish) const;
    // The ring drawn on this fish, if it has one yet.
    static rt::SpriteRenderer* OutlineOf(const Fish& fish);

protected:
    void LateFrame() override;

private:
    // What a frame's cues are judged by (no referee or player: no cue).
    struct Judge {
        const GameManager* referee = nullptr;
        const PlayerController* player = nullptr;
        const FishDisguiseManager* disguise = nullptr;
    };
    Judge JudgeNow() const;
    static Cue CueWith(const Judge& judge, const Fish& fish);
    void Show(Fish& fish, Cue cue);
    std::shared_ptr<rt::Sprite> OutlineFor(const std::shared_ptr<rt::Sprite>& picture, int pixels, Cue cue);

    // Outlines by the picture they were made from (kept, so its address stays its
    // own), their width and shape.
    struct Made {
        std::shared_ptr<rt::Sprite> picture, outline;
    };
    std::map<std::tuple<const rt::Sprite*, int, SizeCueOutline::Shape>, Made> outlines;
    bool shownLastFrame = false;
};

} // namespace game
