#pragma once
// Every event of the game, one row each: its effect, the name shown, the test key
// and the tip. Adding an event is one effect in Script/Event/Effects and one row here.
namespace game {

class EventRows final {
public:
    // Fills the EventCatalog (again: a later call puts back what a test changed).
    static void Register();
};

} // namespace game
