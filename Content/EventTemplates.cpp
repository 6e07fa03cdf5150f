#include "Content/EventTemplates.h"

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
#include "Script/BurstEffect.h"
#include "Script/Event/Afterimage.h"
#include "Script/Event/EventBlock.h"
#include "Script/Event/MaterialLossManager.h"
#include "Script/Event/MirrorPane.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Shared/PhysicsLayers.h"

namespace game {

namespace {

void Burst(rt::SceneObject& o, const char* art, float lifetime, float from, float to, float spin) {
    Picture(o, art, "Effects", 5);
    auto& burst = o.AddComponent<BurstEffect>();
    burst.lifetime = lifetime;
    burst.startScale = from;
    burst.endScale = to;
    burst.spinDegreesPerSecond = spin;
}

} // namespace

void EventTemplates::Register() {
    auto& store = rt::ResourceStore::Instance();

    store.RegisterTemplate("TeleportEffect",
                           [](rt::SceneObject& o) { Burst(o, "teleport_ring", 0.5f, 0.5f, 1.6f, 0); });
    store.RegisterTemplate("BullyHitEffect",
                           [](rt::SceneObject& o) { Burst(o, "hit_spark", 0.35f, 0.4f, 1.3f, 0); });

    // The teleport block: a violet crystal cube, one world unit at scale 1 (the
    // material-loss manager gives its blockSize).
    store.RegisterTemplate(MaterialLossManager::kBlockTemplateName, [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "teleport_block", "Fish", -1);
        o.AddComponent<rt::BoxCollider>(rt::Vec2{0.8f, 0.8f}, rt::ColliderDef{.isTrigger = true});
        Quiet(o);
        auto& block = o.AddComponent<EventBlock>();
        block.teleportEffect = Template("TeleportEffect");
        block.teleportSound = GameSounds::Later("teleport");
        block.teleportCooldown = 1;
    });

    store.RegisterTemplate("BullyFish", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "bully", "Fish", 20);
        // Moved by its own rule, not by physics: a kinematic body carries its trigger.
        o.AddComponent<rt::PhysicsBody>(
            rt::PhysicsBodyDef{.type = rt::BodyType::Kinematic, .gravityScale = 0, .freezeRotation = true});
        o.AddComponent<rt::BoxCollider>(rt::Vec2{1.1f * kWorldUnit, 0.55f * kWorldUnit},
                                        rt::ColliderDef{.isTrigger = true});
        o.transform().SetLocalScale({0.55f, 0.55f, 1});
        Quiet(o);
        auto& bully = o.AddComponent<BullyFish>();
        bully.maxHealth = 3;
        bully.detectionRange = 9;
        // Twice the player's width at the start (0.55 against 0.25); a grown player
        // still meets one clearly bigger than itself, never one it looks able to eat.
        bully.scaleToPlayer = 1.4f;
        bully.normalSpeed = 2.6f * kSpeedUnit;
        bully.chaseSpeed = 4.2f * kSpeedUnit;
        bully.hitEffect = Template("BullyHitEffect");
        bully.hitSound = GameSounds::Later("bully_hit");
        bully.eatFishSound = GameSounds::Later("bully_eat");
        bully.eatFishVolume = 0.6f;
    });

    // The player's afterimage: a pale, cold copy that the stutter manager dresses in
    // the player's picture and makes see-through.
    store.RegisterTemplate("PlayerAfterimage", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        auto& sr = Picture(o, "player_0", "Player", -1);
        sr.color = {0.85f, 0.95f, 1, 1};
        o.AddComponent<rt::CircleCollider>(0.5f, rt::ColliderDef{.isTrigger = true});
        o.AddComponent<Afterimage>();
    });

    store.RegisterTemplate("MirrorPane", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Devices);
        Picture(o, "mirror_pane", "Fish", 30);
        // The glass's frame is 2 x 8 units; fish meet its middle strip.
        o.AddComponent<rt::BoxCollider>(rt::Vec2{0.8f, 7.6f}, rt::ColliderDef{.isTrigger = true});
        Quiet(o);
        auto& pane = o.AddComponent<MirrorPane>();
        pane.revealSound = GameSounds::Later("mirror");
    });
}

} // namespace game
