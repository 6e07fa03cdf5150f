#pragma once
// The game's pictures, generated on first use (or ahead of it on worker threads)
// and kept in the resource store.
#include "Content/WorldScale.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Sprite;
class Texture;
} // namespace rt

namespace game {

class GameArt final {
public:
    // Fish pictures (256 x 160 px) are kWorldUnit tall at scale 1 and face left.
    static constexpr float kFishPixelsPerUnit = 160 / kWorldUnit;

    // "fish_1" ... "fish_6", "player_0", "player_3", "player_4", "bully", "bigfish",
    // "bullet", "heart_full", "heart_hollow", "bg_reef", "bg_reef_wide", "bg_kelp", "bg_trench",
    // "bg_belly", "bg_lagoon", "panel", "panel_light", "button_blue", "button_green", "button_orange",
    // "button_grey", "disc", "knob", "bubble", "event_badge", "lock", "teleport_block", "mirror_pane",
    // "current_streak", "teleport_ring", "hit_spark", "portal", "torpedo_launcher",
    // "torpedo", "rock_wall". Null (and an error) for other names.
    static std::shared_ptr<rt::Sprite> Sprite(const std::string& name);
    // Builds every picture now, so that play never waits for one.
    static void GenerateAll();
    // Starts painting every picture on the worker pool; Sprite() then takes a finished
    // one, or paints it at once if nobody has started it. A new recipe joins by itself.
    static void PrefetchAll(); // the small pictures, then the backgrounds
    static void PrefetchSmall();
    static void PrefetchBackgrounds(); // on the background pool: for later scenes
    static void Prefetch(const std::vector<std::string>& names);
    // Seconds the main thread spent making or waiting for these, for start-up figures.
    static double LookupSeconds();
    static std::vector<std::string> Names();
    // The picture painted on this thread, bypassing every cache: what the cached and
    // prefetched paths must give.
    static std::shared_ptr<rt::Texture> PaintNow(const std::string& name);
};

} // namespace game
