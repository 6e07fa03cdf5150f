#include "Content/GameTemplates.h"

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
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Bullet.h"
#include "Script/Fish/Fish.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Shared/PhysicsLayers.h"

namespace game {

namespace {

// Drawn heights (size x 4.3 units) are set against the player's growth (0.1 of
// scale a level, with the pictures' steps): a fish one level above the player is at
// least a quarter taller than the player ever is at the level below it, so a fish
// that can eat you is plainly the bigger one; a fish of your level is about your
// size when you reach it. The great shark outranks the player until the last
// stretch of a level.
constexpr FishKind kKinds[] = {
    {"Fish_Minnow", "fish_1", 1, 10, 0.21f, 2.2f * kSpeedUnit},
    {"Fish_Tang", "fish_2", 2, 20, 0.49f, 2.0f * kSpeedUnit},
    {"Fish_Angel", "fish_3", 3, 30, 0.69f, 1.7f * kSpeedUnit},
    {"Fish_Snapper", "fish_4", 4, 50, 0.94f, 2.2f * kSpeedUnit},
    {"Fish_Shark", "fish_5", 5, 80, 1.15f, 2.5f * kSpeedUnit},
    {"Fish_GreatShark", "fish_6", 6, 120, 1.45f, 2.2f * kSpeedUnit},
};

// Shared by fish, bullets and the player: no gravity, so nothing sinks, and no rotation from
// physics, so a collision cannot tip a picture over. The body type stays at its default.
rt::PhysicsBodyDef SwimmerBody() {
    rt::PhysicsBodyDef def;
    def.gravityScale = 0;
    def.freezeRotation = true;
    def.angularDrag = 0;
    return def;
}

// Turns one row of the table into a fish. The object is not scaled here: the row's size is only
// handed to the Fish component, as are its level, score and speed.
void BuildFish(rt::SceneObject& o, const FishKind& kind) {
    o.SetLayer(Layer::Fish);
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.sprite = GameArt::Sprite(kind.art);
    sr.SetSortingLayer("Fish");
    // All kinds share one sorting layer, so the level decides the overlap: a level 5 shark is
    // drawn over a level 1 minnow.
    sr.sortingOrder = kind.level;
    o.AddComponent<rt::PhysicsBody>(SwimmerBody());
    // The body ellipse of the picture, without the tail and fins.
    o.AddComponent<rt::BoxCollider>(rt::Vec2{1.1f * kWorldUnit, 0.55f * kWorldUnit},
                                    rt::ColliderDef{.isTrigger = true});
    auto& fish = o.AddComponent<Fish>();
    fish.level = kind.level;
    fish.score = kind.score;
    fish.size = kind.size;
    fish.moveSpeed = kind.speed;
}

} // namespace

// Gives the whole table and writes its length to count. The array is static, so the caller must
// not free it and may keep the pointer.
const FishKind* GameTemplates::Kinds(int& count) {
    count = static_cast<int>(std::size(kKinds));
    return kKinds;
}

// Rows must stay in level order, starting at 1 without gaps, because the level is turned straight
// into an index. Levels out of range take the nearest end: 0 gives the minnow at index 0, and 9 is
// clamped to 6 and gives the great shark at index 5.
const FishKind& GameTemplates::Kind(int level) {
    int i = std::clamp(level, 1, static_cast<int>(std::size(kKinds))) - 1;
    return kKinds[i];
}

void GameTemplates::Register() {
    auto& store = rt::ResourceStore::Instance();
    for (const FishKind& kind : kKinds)
        store.RegisterTemplate(kind.templateName, [&kind](rt::SceneObject& o) { BuildFish(o, kind); });

    store.RegisterTemplate("Bullet", [](rt::SceneObject& o) {
        o.SetLayer(Layer::Bullets);
        auto& sr = o.AddComponent<rt::SpriteRenderer>();
        sr.sprite = GameArt::Sprite("bullet");
        sr.SetSortingLayer("Effects");
        o.AddComponent<rt::PhysicsBody>(SwimmerBody());
        o.AddComponent<rt::CircleCollider>(0.12f * kWorldUnit, rt::ColliderDef{.isTrigger = true});
        o.AddComponent<Bullet>().speed = 7 * kSpeedUnit;
    });

    store.RegisterTemplate("Player", [](rt::SceneObject& o) {
        o.SetTag("Player");
        o.SetLayer(Layer::Player);
        auto& sr = o.AddComponent<rt::SpriteRenderer>();
        sr.sprite = GameArt::Sprite("player_0");
        sr.SetSortingLayer("Player");
        // A quiet chevron over the fish: how you find yourself among look-alikes,
        // afterimages and mirrored copies. It grows with the fish it marks.
        auto& marker = rt::Scene::Current().CreateObject("PlayerMarker", &o);
        marker.transform().SetLocalPosition({0, 0.62f * kWorldUnit, 0});
        auto& mark = marker.AddComponent<rt::SpriteRenderer>();
        mark.sprite = GameArt::Sprite("player_marker");
        mark.SetSortingLayer("Player");
        mark.sortingOrder = 5;
        o.AddComponent<rt::PhysicsBody>(SwimmerBody());
        o.AddComponent<rt::CircleCollider>(0.34f * kWorldUnit, rt::ColliderDef{});
        auto& audio = o.AddComponent<rt::AudioSource>();
        audio.playOnCreation = false;
        auto& player = o.AddComponent<PlayerController>();
        player.defaultSprite = GameArt::Sprite("player_0");
        player.level3Sprite = GameArt::Sprite("player_3");
        player.level4Sprite = GameArt::Sprite("player_4");
        player.size = 0.25f;
        player.moveSpeed = 5 * kSpeedUnit;
        player.mouseFollowSpeed = 6 * kSpeedUnit;
        player.mouseStopDistance = 0.1f * kWorldUnit;
        player.joystickMoveSpeed = 5 * kSpeedUnit;
        player.joystickHighSpeed = 8 * kSpeedUnit;
        auto& shoot = o.AddComponent<PlayerShoot>();
        shoot.bulletPrefab = Template("Bullet");
        shoot.shootSound = GameSounds::Later("shot");
        shoot.shootVolume = 0.6f;
    });

    auto heart = [](const char* art) {
        return [art](rt::SceneObject& o) {
            auto& rect = rt::RectTransform::On(o);
            rect.SetSizeDelta({36, 36});
            auto& image = o.AddComponent<rt::Image>();
            image.sprite = GameArt::Sprite(art);
            image.raycastTarget = false;
        };
    };
    store.RegisterTemplate("LifePrefab", heart("heart_full"));
    store.RegisterTemplate("HollowLifePrefab", heart("heart_hollow"));

    auto style = std::make_shared<FloatingTextStyle>();
    style->fontSize = 40;
    style->scoreColor = {1, 0.86f, 0.2f, 1};
    style->satietyColor = {0.45f, 1, 0.55f, 1};
    style->customColor = {0.6f, 0.95f, 1, 1};
    style->outlineColor = {0.05f, 0.08f, 0.2f, 1};
    style->outlineWidth = 0.22f;
    style->scoreOffsetFromPlayer = {0, 1 * kWorldUnit, 0};
    style->satietyOffsetFromPlayer = {0, 1.5f * kWorldUnit, 0};
    style->scoreRandomOffsetRange = 0.5f * kWorldUnit;
    style->satietyRandomOffsetRange = 0.3f * kWorldUnit;
    store.RegisterAsset<FloatingTextStyle>(FloatingTextStyle::kAssetName, style);

    store.RegisterTemplate("FloatingText", [style](rt::SceneObject& o) {
        auto& rect = rt::RectTransform::On(o);
        rect.SetSizeDelta({320, 80});
        auto& label = o.AddComponent<rt::TextLabel>();
        label.raycastTarget = false;
        auto& text = o.AddComponent<FloatingText>();
        text.styleConfig = style; // applied when the text is created
    });
}

} // namespace game
