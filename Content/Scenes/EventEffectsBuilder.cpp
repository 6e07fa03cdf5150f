#include "Content/Scenes/EventEffectsBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/Scenes/LevelContext.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/TemplateKit.h"
#include "Content/WorldScale.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Script/CurrentStreaks.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MaterialLossManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/StutterManager.h"
#include "Script/OceanCurrent.h"
#include "Script/Shared/PhysicsLayers.h"

namespace game {

namespace {

void BuildMirrors(rt::Scene& scene, const FieldPlan& field, rt::SceneObject& host, EventManager& events) {
    auto& manager = host.AddComponent<MirrorObjectManager>();
    manager.randomShowCount = 2;
    // A phone held upright sees about a third of the reef: the panes revealed are
    // the ones it shows, or are brought into it, a unit clear of its edges.
    manager.viewMargin = 1;
    auto& group = scene.CreateObject("MirrorObjects");
    manager.mainObject = &group;
    // Panes spread along the reef, a little off the middle line, so that two of
    // them always split the water the player swims in.
    const float xs[] = {-0.5f, -0.14f, 0.16f, 0.48f};
    const float ys[] = {0.18f, -0.2f, 0.22f, -0.12f};
    auto pane = Template("MirrorPane");
    for (int i = 0; i < 4 && pane; ++i) {
        rt::Vec3 at{xs[i] * field.halfWidth, ys[i] * field.halfHeight, 0};
        if (rt::SceneObject* o = rt::Instantiate(*pane, at, 0, &group)) {
            o->SetName("MirrorPane_" + std::to_string(i + 1));
            manager.mirrorObjects.emplace_back(*o);
        }
    }
    events.mirrorObjectManager = &manager;
}

void BuildCurrent(rt::Scene& scene, const FieldPlan& field, const CurrentPlan& plan, int number) {
    const rt::Vec2 center{plan.centerX * field.halfWidth, plan.centerY * field.halfHeight};
    const rt::Vec2 halfSize{plan.halfWidth * field.halfWidth, plan.halfHeight * field.halfHeight};
    auto& o = scene.CreateObject("OceanCurrent_" + std::to_string(number));
    o.SetLayer(Layer::Devices);
    o.transform().SetPosition(rt::Vec3{center.x, center.y, 0});
    o.AddComponent<rt::BoxCollider>(halfSize * 2, rt::ColliderDef{.isTrigger = true});
    auto& current = o.AddComponent<OceanCurrent>();
    current.direction = {plan.directionX, plan.directionY};
    current.currentStrength = plan.strength;
    auto& streaks = o.AddComponent<CurrentStreaks>();
    streaks.halfSize = halfSize;
    streaks.count = static_cast<int>(halfSize.x * halfSize.y * 0.35f);
    streaks.streak = GameArt::Sprite("current_streak");
    streaks.seed = static_cast<unsigned>(number);
}

} // namespace

void EventEffectsBuilder::Build(LevelContext& level) {
    rt::SceneObject* systems = level.systems.get();
    EventManager* events = systems ? systems->GetComponent<EventManager>() : nullptr;
    if (!events)
        return;
    rt::Scene& scene = level.scene;
    const LevelPlan& plan = level.plan;
    auto& effects = scene.CreateObject("EventEffects");

    BuildMirrors(scene, level.field, effects, *events);

    auto& blocks = effects.AddComponent<MaterialLossManager>();
    blocks.blockPrefab = Template(MaterialLossManager::kBlockTemplateName);
    blocks.blockCount = 6;
    // Most of the view around the camera, clear of the HUD's top bar.
    blocks.spawnRangeX = 34;
    blocks.spawnRangeY = 12;
    blocks.blockSize = 2.2f;
    blocks.viewMargin = 2;
    events->materialLossManager = &blocks;

    auto& stutter = effects.AddComponent<StutterManager>();
    // A fish is 4.3 units tall here, so the default 8-unit ring held only one or
    // two fish and a stutter almost never came: the ring reaches about half the
    // view, and three fish in it make a crowd (the field sideways is only some 18
    // units high, so the ring holds little more water than that).
    stutter.detectionRange = 13;
    stutter.stutterFishThreshold = 3;
    stutter.afterimagePrefab = Template("PlayerAfterimage");
    stutter.stutterSound = GameSounds::Later("stutter");
    stutter.afterimageEatSound = GameSounds::Later("afterimage_eat");
    // The player's own circle is 0.34 picture heights at its starting size of 0.25:
    // the copy reaches as far.
    stutter.afterimageRadiusPerSize = 0.34f * kWorldUnit / 0.25f;
    events->stutterManager = &stutter;

    events->bullyFishPrefab = Template("BullyFish");

    int number = 0;
    for (const CurrentPlan& current : plan.devices.currents)
        BuildCurrent(scene, level.field, current, ++number);
}

} // namespace game
