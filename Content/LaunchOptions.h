#pragma once
// What the command line decides about the game's content for one run; App passes
// it to GameContent::Register, and the scenes are built with it.
namespace game {

struct LaunchOptions {
    bool testMode = false; // the levels' event managers start events on the digit keys
};

} // namespace game
