/*
 * Turns the device section of a level's plan into scene objects. Build walks the plan's lists in a
 * fixed order and hands each entry, with its index, to a helper. The helpers look up a template by
 * name, instantiate it at the planned spot and copy the plan's numbers into the component found on
 * the new object. A template that can't be found makes its helper return early, so that device is
 * left out and the rest still get built. From the shared level context only the plan and the scene
 * are read, and nothing is written back for later builders.
 */
#include "Content/Scenes/LevelDeviceBuilder.h"

#include "Content/TemplateKit.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventBlock.h"
#include "Script/Event/MaterialLossManager.h"
#include "Script/Maze/BigFishManager.h"
#include "Script/Maze/Portal.h"
#include "Script/Torpedo/TorpedoLauncher.h"

#include <string>

namespace game {

namespace {

void BuildPortal(rt::Scene& scene, int index, const PortalPlan& plan) {
    auto portalTemplate = Template("Portal");
    if (!portalTemplate)
        return;
    // Names count from 1 while the plan's list counts from 0: entry 0 becomes "PortalExit_1" and
    // "Portal_1".
    const std::string n = std::to_string(index + 1);
    // The exit is an object of its own, made first so that the portal can be pointed at it below.
    auto& exit = scene.CreateObject("PortalExit_" + n);
    exit.transform().SetPosition(rt::Vec3{plan.exit.x, plan.exit.y, 0});
    if (rt::SceneObject* o = rt::Instantiate(*portalTemplate, rt::Vec3{plan.at.x, plan.at.y, 0})) {
        o->SetName("Portal_" + n);
        if (auto* portal = o->GetComponent<Portal>()) {
            portal->exitPoint = &exit;
            portal->cooldownTime = plan.cooldown;
        }
    }
    // The way out glows faintly, so the player sees where a portal leads.
    if (auto ring = Template("PortalExitMark"))
        rt::Instantiate(*ring, rt::Vec3{}, 0, &exit);
}

void BuildBlockPair(int index, const BlockPairPlan& plan) {
    auto blockTemplate = Template(MaterialLossManager::kBlockTemplateName);
    if (!blockTemplate)
        return;
    EventBlock* made[2] = {nullptr, nullptr};
    const rt::Vec2 at[2] = {plan.a, plan.b};
    for (int i = 0; i < 2; ++i) {
        rt::SceneObject* o = rt::Instantiate(*blockTemplate, rt::Vec3{at[i].x, at[i].y, 0});
        if (!o)
            return;
        o->SetName("PlacedBlock_" + std::to_string(index + 1) + (i == 0 ? "A" : "B"));
        made[i] = o->GetComponent<EventBlock>();
    }
    // Linking waits until both blocks exist, since each stores a pointer to the other. If either
    // lacks an EventBlock, neither is linked.
    if (!made[0] || !made[1])
        return;
    for (int i = 0; i < 2; ++i) {
        made[i]->autoAssignTarget = false;
        made[i]->blockSize = plan.size;
        // 1 - i picks the partner: block 0 targets block 1, and block 1 targets block 0.
        made[i]->targetBlock = made[1 - i];
    }
}

void BuildLauncher(int index, const LauncherPlan& plan) {
    auto launcherTemplate = Template("TorpedoLauncher");
    if (!launcherTemplate)
        return;
    rt::SceneObject* o = rt::Instantiate(*launcherTemplate, rt::Vec3{plan.at.x, plan.at.y, 0});
    if (!o)
        return;
    o->SetName("TorpedoLauncher_" + std::to_string(index + 1));
    // An instance without this component stays in the scene, named and placed, but takes none of
    // the plan's launch settings.
    if (auto* launcher = o->GetComponent<TorpedoLauncher>()) {
        launcher->launchTime = plan.launchTime;
        launcher->launchInterval = plan.launchInterval;
        launcher->maxLaunchCount = plan.maxLaunchCount;
        launcher->torpedoCount = plan.torpedoCount;
        launcher->clockwise = plan.clockwise;
    }
}

void BuildEndWalls(LevelContext& level) {
    auto wall = Template("RockWall");
    if (!wall)
        return;
    // Just beyond the field, inside the view's margin: the player's normal bounds
    // never reach them, but while the big fish pins the player they are the ends.
    const float x = level.plan.field.halfWidth + 1.5f;
    // The sign mirrors one offset: a half width of 10 puts the walls at x = -11.5 and 11.5, both
    // at height 0.
    for (float side : {-1.0f, 1.0f})
        if (rt::SceneObject* o = rt::Instantiate(*wall, rt::Vec3{side * x, 0, 0}))
            o->SetName(side < 0 ? "LeftWall" : "RightWall");
}

} // namespace

void LevelDeviceBuilder::Build(LevelContext& level) {
    const DevicePlan& devices = level.plan.devices;
    rt::Scene& scene = level.scene;
    for (std::size_t i = 0; i < devices.blockPairs.size(); ++i)
        BuildBlockPair(static_cast<int>(i), devices.blockPairs[i]);
    for (std::size_t i = 0; i < devices.portals.size(); ++i)
        BuildPortal(scene, static_cast<int>(i), devices.portals[i]);
    for (std::size_t i = 0; i < devices.launchers.size(); ++i)
        BuildLauncher(static_cast<int>(i), devices.launchers[i]);
    if (devices.endWalls)
        BuildEndWalls(level);
    if (devices.bigFish.enabled) {
        auto& manager = scene.CreateObject("BigFishManager").AddComponent<BigFishManager>();
        // The fish isn't instantiated here: the manager gets its template, along with the planned
        // score and x positions.
        manager.bigFishPrefab = Template("BigFish");
        manager.triggerScore = devices.bigFish.triggerScore;
        manager.spawnX = devices.bigFish.spawnX;
        manager.bigFishLeaveX = devices.bigFish.leaveX;
    }
}

} // namespace game
