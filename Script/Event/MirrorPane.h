#pragma once
// A mirror object of the mirror event: a standing pane of glass that reflects the
// water around it. Fish and the player near the pane show as live mirrored copies
// on its other side (decoys: they cannot be eaten and cannot hurt), and fish that
// swim into the pane are turned back, as if they met their own reflection.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class Collider;
class AudioSource;
class SpriteRenderer;
} // namespace rt

namespace game {

class Fish;

class MirrorPane final : public rt::Component {
public:
    float reflectDistance = 10;  // how far on either side things are reflected
    float reflectHalfHeight = 6; // how far above and below the pane's centre
    rt::Color reflectionTint{0.8f, 0.9f, 1, 0.7f};
    bool turnFish = true;       // fish meeting the pane swim back
    float revealSeconds = 0.4f; // the reflections fade in when the pane appears
    std::shared_ptr<rt::AudioClip> revealSound;
    float revealVolume = 0.6f;

    std::size_t reflectionCount() const { return shown; }
    static rt::Vec3 Reflect(rt::Vec3 point, float mirrorX) {
        return {2 * mirrorX - point.x, point.y, point.z};
    }

protected:
    void WhenEnabled() override;
    void LateFrame() override;
    void TriggerBegin(rt::Collider& other) override;

private:
    void Show(const rt::SceneObject& source, float weight);

    std::vector<rt::Ref<rt::SpriteRenderer>> pool;
    // A frame's look-up of the fish near the glass, emptied after it (kept for its room).
    std::vector<rt::Collider*> near;
    std::vector<const Fish*> nearFish;
    std::size_t shown = 0;
    float revealedAt = 0;
    rt::Ref<rt::AudioSource> audioSource;
};

} // namespace game
