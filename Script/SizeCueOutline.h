#pragma once
// The size cue's ring round a fish's picture, in a shape that reads without its
// colour (red and green look alike to many players): a saw of spikes round a fish
// that could eat you, a soft rounded glow round one you may eat. Like a plain
// outline it is the picture's size grown on every side, its pivot moved so it
// sits round the picture at the same position and scale.
#include <memory>
#include <string>

namespace rt {
class Sprite;
}

namespace game {

class SizeCueOutline final {
public:
    enum class Shape { Spiked, Soft };

    // thickness: the ring's base width in picture pixels; spikes reach kSpikeReach
    // times that beyond the picture, the glow kSoftReach times. Null when the
    // picture has no readable pixels or thickness is below 1.
    static std::shared_ptr<rt::Sprite> Make(const rt::Sprite& picture, int thickness, Shape shape);
    // The name Make gives the ring of a picture of this name.
    static std::string NameFor(const std::string& picture, Shape shape);

    static constexpr float kSpikeReach = 4;
    static constexpr float kSoftReach = 2;
};

} // namespace game
