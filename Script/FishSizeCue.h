#pragma once
// An honest sign of what may be eaten: while `showCue` is set, every fish that
// would cost the player a life wears a red ring of spikes and every fish the player
// would eat a faint, soft green glow (SizeCueOutline: the shapes tell them apart
// without the colours). The colours come from the referee's live rule, so
// they turn round while small eats big, and a refused eat (the puzzle) shows no
// green. While the blind box runs no fish wears one: the event keeps its trick.
//
// A fish's cue is judged when it arrives (again each frame until it has started, as
// its size settles then) and every fish's again when the rule changes: the rule in
// force, the player's level or who is in disguise. Between those a ring keeps what
// it was given: a fish's level, size and picture stay as they were, and its ring
// turns with it (Fish::SetDirection).
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Script/GameManager.h"
#include "Script/SizeCueOutline.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace rt {
class Sprite;
class SpriteRenderer;
} // namespace rt

namespace game {

class Fish;
class FishDisguiseManager;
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
        GameManager::EatRule rule;
        int playerLevel = 0;
    };
    // Everything a cue goes by besides the fish itself: a frame whose key is the last
    // one's judges only the fish that arrived.
    struct Key {
        rt::HandleId referee, player, disguise;
        GameManager::EatRule rule;
        int playerLevel = 0;
        std::uint64_t disguiseChanges = 0;
        bool operator==(const Key&) const = default;
    };
    Judge JudgeNow() const;
    static Key KeyOf(const Judge& judge);
    static Cue CueWith(const Judge& judge, const Fish& fish);
    void Judged(Fish& fish, const Judge& judge);
    void Show(Fish& fish, Cue cue);
    std::shared_ptr<rt::Sprite> OutlineFor(const std::shared_ptr<rt::Sprite>& picture, int pixels, Cue cue);

    // Outlines by the picture they were made from (kept, so its address stays its
    // own), their width and shape.
    struct Made {
        std::shared_ptr<rt::Sprite> picture, outline;
    };
    std::map<std::tuple<const rt::Sprite*, int, SizeCueOutline::Shape>, Made> outlines;
    bool shownLastFrame = false;
    bool keyKnown = false; // every fish was judged by lastKey
    Key lastKey;
    std::uint64_t fishSeen = 0;          // the scene's count of fish added, when last looked
    std::vector<rt::Ref<Fish>> starting; // judged before their start: judged again until it
};

} // namespace game
