#include "Content/Scenes/LevelBuilder.h"

#include "Content/Scenes/EventEffectsBuilder.h"
#include "Content/Scenes/LevelAudioBuilder.h"
#include "Content/Scenes/LevelContext.h"
#include "Content/Scenes/LevelDeviceBuilder.h"
#include "Content/Scenes/LevelHudBuilder.h"
#include "Content/Scenes/LevelOptionsBuilder.h"
#include "Content/Scenes/LevelPlayerBuilder.h"
#include "Content/Scenes/LevelSpawnerBuilder.h"
#include "Content/Scenes/LevelSystemsBuilder.h"
#include "Content/Scenes/LevelViewBuilder.h"
#include "Content/Scenes/PuzzleBuilder.h"
#include "Content/Scenes/TutorialBuilder.h"
#include "Runtime/Core/Scene.h"

namespace game {

void LevelBuilder::Build(rt::Scene& scene, const LevelPlan& plan, const LaunchOptions& options) {
    LevelContext level(scene, plan, options);
    level.mode = ControlSettings::Current();
    level.touch = level.mode == ControlMode::Joystick;

    // Each step may use what the steps before it made (see LevelContext).
    LevelViewBuilder::Build(level);    // camera and background
    LevelHudBuilder::Build(level);     // HUD, touch controls, panels
    TutorialBuilder::Build(scene);     // the first-run tutorial and the tips
    LevelPlayerBuilder::Build(level);  // the player, wired to the camera and the touch controls
    LevelSystemsBuilder::Build(level); // the referee and the level's managers
    EventEffectsBuilder::Build(level); // the event effects: their managers, mirrors, currents
    LevelSpawnerBuilder::Build(level); // the fish
    LevelDeviceBuilder::Build(level);  // devices and hazards
    LevelPlan fitted = plan;           // the puzzle's areas lie in the field as fitted
    fitted.field = level.field;
    PuzzleBuilder::Build(level.scene, fitted); // the puzzle over the level's picture
    LevelAudioBuilder::Build(level);           // music
    LevelOptionsBuilder::Build(level);         // the player's options, the settings screen, the pad's focus
}

} // namespace game
