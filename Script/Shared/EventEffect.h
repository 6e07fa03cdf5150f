#pragma once
// What one kind of event does and how it presents itself. The event manager runs
// every event alike (the trigger, "Ready...", the countdown, the clean-up) and
// hands what differs to the effect registered for the event's type
// (EventCatalog). Effects are shared by every scene: what an event keeps from its
// start to its end lives in the scene (the manager's fields, or a component).
#include "Runtime/Input/Key.h"

#include <memory>
#include <string>

namespace rt {
class AudioClip;
}

namespace game {

class EventManager;

// The tip shown the first time the event starts in a run.
struct EventTip {
    std::string title{}; // none: the event has no tip
    std::string description{};
    std::string picture{}; // a generated picture's name
};

// What players see and press: filled by the content's row of the event.
struct EventLook {
    std::string typeName{};          // the name logs write for a type the enumeration does not list
    std::string displayName{};       // shown in the event display
    rt::Key testKey = rt::Key::None; // starts the event at once with --test-mode
    EventTip tip{};
    // Played when the event is triggered; none: the manager's own trigger sound.
    std::shared_ptr<rt::AudioClip> sound{};
};

class EventEffect {
public:
    static constexpr float kDefaultSeconds = 20;

    EventEffect() = default;
    EventEffect(const EventEffect&) = delete;
    EventEffect& operator=(const EventEffect&) = delete;
    virtual ~EventEffect() = default;

    // Seconds of countdown after "Ready..."; negative: until the event completes by itself.
    virtual float Duration(const EventManager& events) const;
    // After "Ready...": the rule change. A partner that is missing skips it.
    virtual void Apply(EventManager& events) const;
    // At the end, and when another trigger pre-empts the event (Apply may not have run).
    virtual void CleanUp(EventManager& events) const;

    EventLook look;

protected:
    // The manager's run-time state that effects keep between apply and clean-up.
    static float& OriginalMouseFollowSpeed(EventManager& events);
    static bool& SpeedBoostApplied(EventManager& events);
    static int& RemainingGapCount(EventManager& events);
};

} // namespace game
