#include "Content/Scenes/EventEffectsBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/WorldScale.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MaterialLossManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/StutterManager.h"
#include "Script/PhysicsLayers.h"

namespace game {

namespace {

rt::TemplateRef Template(const char* name) { return rt::ResourceStore::Instance().FindTemplate(name); }

void BuildMirrors(rt::Scene& scene, const LevelPlan& plan, rt::SceneObject& host, EventManager& events) {
    auto& manager = host.AddComponent<MirrorObjectManager>();
    manager.randomShowCount = 2;
    auto& group = scene.CreateObject("MirrorObjects");
    manager.mainObject = &group;
    // Panes spread along the reef, a little off the middle line, so that two of
    // them always split the water the player swims in.
    const float xs[] = {-0.5f, -0.14f, 0.16f, 0.48f};
    const float ys[] = {0.18f, -0.2f, 0.22f, -0.12f};
    auto pane = Template("MirrorPane");
    for (int i = 0; i < 4 && pane; ++i) {
        rt::Vec3 at{xs[i] * plan.field.halfWidth, ys[i] * plan.field.halfHeight, 0};
        if (rt::SceneObject* o = rt::Instantiate(*pane, at, 0, &group)) {
            o->SetName("MirrorPane_" + std::to_string(i + 1));
            manager.mirrorObjects.emplace_back(*o);
        }
    }
    events.mirrorObjectManager = &manager;
}

} // namespace

void EventEffectsBuilder::Build(rt::Scene& scene, const LevelPlan& plan, EventManager& events) {
    auto& effects = scene.CreateObject("EventEffects");

    BuildMirrors(scene, plan, effects, events);

    auto& blocks = effects.AddComponent<MaterialLossManager>();
    blocks.blockPrefab = Template(MaterialLossManager::kBlockTemplateName);
    blocks.blockCount = 6;
    // Most of the view around the camera, clear of the HUD's top bar.
    blocks.spawnRangeX = 34;
    blocks.spawnRangeY = 12;
    blocks.blockSize = 2.2f;
    events.materialLossManager = &blocks;

    auto& stutter = effects.AddComponent<StutterManager>();
    stutter.afterimagePrefab = Template("PlayerAfterimage");
    stutter.stutterSound = GameSounds::Get("stutter");
    stutter.afterimageEatSound = GameSounds::Get("afterimage");
    // The player's own circle is 0.34 picture heights at its starting size of 0.25:
    // the copy reaches as far.
    stutter.afterimageRadiusPerSize = 0.34f * kWorldUnit / 0.25f;
    events.stutterManager = &stutter;

    events.bullyFishPrefab = Template("BullyFish");
}

} // namespace game
