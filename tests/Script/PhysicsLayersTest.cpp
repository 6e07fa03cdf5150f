// The game's layer matrix: devices and hazards meet fish, fish never meet fish, the
// puzzle's pieces meet only the player and each other.
#include "Script/Shared/PhysicsLayers.h"
#include "Content/GameContent.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(PhysicsLayersTest,
     DevicesMeetFishAndThePlayerFishDoNotMeetFishPuzzlePiecesMeetOnlyThePlayerAndEachOther) {
    game::GameContent::Register();
    using game::Layer::Bullets, game::Layer::Devices, game::Layer::Fish, game::Layer::Player,
        game::Layer::Puzzle, game::Layer::Walls;
    struct Case {
        int a, b;
        bool meet;
    };
    const Case cases[] = {
        {Fish, Fish, false},
        {Devices, Devices, false},
        {Devices, Fish, true},
        {Devices, Player, true},
        {Devices, Bullets, true},
        {Player, Fish, true},
        {Bullets, Fish, true},
        {Puzzle, Player, true},
        {Puzzle, Puzzle, true},
        {Puzzle, Fish, false},
        {Puzzle, Bullets, false},
        {Puzzle, Devices, false},
        // A level's end walls stop the player and let everything else through.
        {Walls, Player, true},
        {Walls, Fish, false},
        {Walls, Bullets, false},
        {Walls, Devices, false},
        {Walls, Puzzle, false},
        {Walls, Walls, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " x " << c.b);
        EXPECT_EQ(rt::PhysicsWorld::LayersCollide(c.a, c.b), c.meet);
        EXPECT_EQ(rt::PhysicsWorld::LayersCollide(c.b, c.a), c.meet);
    }
}

} // namespace
