#include "Content/DeviceTemplates.h"

#include "Content/Art/GameArt.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/TemplateKit.h"
#include "Content/WorldScale.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Maze/BigFish.h"
#include "Script/Maze/Portal.h"
#include "Script/Shared/PhysicsLayers.h"
#include "Script/Spinner.h"
#include "Script/Torpedo/LauncherWarning.h"
#include "Script/Torpedo/Torpedo.h"
#include "Script/Torpedo/TorpedoLauncher.h"

namespace game {

void DeviceTemplates::Register() {
    auto& store = rt::ResourceStore::Instance();

    // A swirl of light 4 units across that turns slowly; cyan when ready, grey at rest.
    store.RegisterTemplate("Portal", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "portal", "Fish", -2);
        o.AddComponent<rt::CircleCollider>(1.2f, rt::ColliderDef{.isTrigger = true});
        Quiet(o);
        o.AddComponent<Spinner>().degreesPerSecond = 70;
        auto& portal = o.AddComponent<Portal>();
        portal.teleportSound = GameSounds::Later("portal");
        portal.teleportEffect = Template("TeleportEffect");
        portal.activeColor = {0.45f, 1, 1, 1};
        portal.cooldownColor = {0.5f, 0.5f, 0.55f, 0.8f};
        portal.cooldownTime = 1.5f;
    });

    // Where a portal leads: a faint, slowly turning echo of the portal.
    store.RegisterTemplate("PortalExitMark", [](rt::SceneObject& o) {
        auto& sr = Picture(o, "portal", "Background", 5);
        sr.color = {0.6f, 1, 1, 0.7f};
        o.transform().SetLocalScale({0.55f, 0.55f, 1});
        o.AddComponent<Spinner>().degreesPerSecond = -40;
    });

    // One torpedo of a ring: it flies outwards from its launcher and slows down.
    store.RegisterTemplate("Torpedo", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "torpedo", "Effects", 0);
        o.AddComponent<rt::CircleCollider>(0.35f, rt::ColliderDef{.isTrigger = true});
        auto& torpedo = o.AddComponent<Torpedo>();
        torpedo.moveDownward = false;
        torpedo.initialSpeed = 2.8f * kSpeedUnit;
        torpedo.lifetime = 2.6f;
        torpedo.hitEffect = Template("BullyHitEffect");
        torpedo.hitSound = GameSounds::Later("torpedo_blast");
    });

    // The launcher itself is harmless to touch: only its torpedoes hurt.
    store.RegisterTemplate("TorpedoLauncher", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "torpedo_launcher", "Fish", 40);
        Quiet(o);
        auto& launcher = o.AddComponent<TorpedoLauncher>();
        launcher.torpedoPrefab = Template("Torpedo");
        launcher.launchRadius = 1.6f;
        launcher.rotationSpeed = 25;
        launcher.warningSound = GameSounds::Later("torpedo_warning");
        launcher.launchSound = GameSounds::Later("torpedo_launch");
        launcher.flashColor = {1, 0.25f, 0.2f, 1};
        auto& halo = rt::Scene::Current().CreateObject("WarningHalo", &o);
        auto& sr = Picture(halo, "teleport_ring", "Fish", 39);
        sr.color = {1, 0.3f, 0.2f, 0};
        auto& warning = o.AddComponent<LauncherWarning>();
        warning.halo = &sr;
    });

    // The big fish: far bigger than any other, it swallows the player whole.
    store.RegisterTemplate("BigFish", [](rt::SceneObject& o) {
        o.SetName("BigFish");
        o.SetLayer(Layer::Devices);
        Picture(o, "bigfish", "Player", 10);
        o.AddComponent<rt::PhysicsBody>(
            rt::PhysicsBodyDef{.type = rt::BodyType::Kinematic, .gravityScale = 0, .freezeRotation = true});
        // Its head and open mouth (the picture faces left and is 8 x 5 units at scale 1).
        o.AddComponent<rt::BoxCollider>(rt::Vec2{5.2f, 3.4f},
                                        rt::ColliderDef{.offset = {-0.8f, 0}, .isTrigger = true});
        o.transform().SetLocalScale({3.2f, 3.2f, 1});
        auto& fish = o.AddComponent<BigFish>();
        fish.speed = 2.4f * kSpeedUnit;
        fish.swallowSound = GameSounds::Later("swallow");
    });

    // A column of rock that closes a level's end: it stops the player, not fish.
    store.RegisterTemplate("RockWall", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Walls);
        Picture(o, "rock_wall", "Fish", 50);
        // Taller than any view, upright ones included, and than any field a held player may be pinned in.
        o.AddComponent<rt::BoxCollider>(rt::Vec2{3, 64});
    });
}

} // namespace game
