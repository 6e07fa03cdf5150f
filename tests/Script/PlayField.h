#pragma once
// A small play field for the gameplay rules: a host at the physics rate, the
// settings store in memory with the first-run tutorial seen, and builders for the
// player, the referee and fish. Nothing of a real level is built.
#include "Content/EventRows.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"
#include "Script/Bullet.h"
#include "Script/Fish/Fish.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/PhysicsLayers.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

constexpr float kStep = 0.02f;

// A plain picture of one colour, to tell pictures apart.
inline std::shared_ptr<rt::Sprite> Picture(rt::Color color) {
    return rt::Sprite::Whole(rt::Texture::Create(8, 8, color));
}

// A short click, enough to tell that a sound was started.
inline std::shared_ptr<rt::AudioClip> Click(const std::string& name) {
    return rt::AudioClip::FromSamples(name, 1, 22050, std::vector<float>(2205, 0.25f));
}

// A bullet as the game's template makes it: a body, a small trigger and the bullet.
inline rt::TemplateRef BulletTemplate() {
    return std::make_shared<rt::ObjectTemplate>(
        rt::ObjectTemplate{"Bullet", [](rt::SceneObject& o) {
                               o.AddComponent<rt::PhysicsBody>();
                               o.AddComponent<rt::CircleCollider>(0.1f, rt::ColliderDef{.isTrigger = true});
                               o.AddComponent<game::Bullet>();
                           }});
}

using scenetest::CountWith;

class PlayField : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        rt::PhysicsWorld::Current().SetGravity({0, 0});
        game::EventRows::Register(); // the game's events, as the content registers them
    }
    void TearDown() override { rt::SettingsStore::Instance().CloseInMemory(); }

    // The player fish with a picture, a body and (optionally) a solid circle, as the
    // player template has. Its start-up runs at the next frame.
    game::PlayerController& MakePlayer(rt::Vec2 at = {}, bool withCollider = false) {
        auto& o = host.scene().CreateObject("Player");
        o.SetTag("Player");
        o.transform().SetPosition(at);
        o.AddComponent<rt::SpriteRenderer>().sprite = Picture({0.2f, 0.6f, 1, 1});
        o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0, .freezeRotation = true});
        if (withCollider)
            o.AddComponent<rt::CircleCollider>(0.3f);
        return o.AddComponent<game::PlayerController>();
    }

    // The referee; without a window unless one is asked for.
    game::GameManager& MakeReferee(float noCollisionSeconds = 0) {
        auto& o = host.scene().CreateObject("GameSystems");
        auto& gm = o.AddComponent<game::GameManager>();
        gm.noCollisionSeconds = noCollisionSeconds;
        return gm;
    }

    // A fish of this level; with a trigger box it can touch the player.
    game::Fish& MakeFish(int level, rt::Vec2 at = {}, float speed = 0, bool withCollider = false) {
        auto& o = host.scene().CreateObject("Fish");
        o.SetLayer(game::Layer::Fish);
        o.transform().SetPosition(at);
        o.AddComponent<rt::SpriteRenderer>().sprite = Picture({1, 0.5f, 0.2f, 1});
        o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0, .freezeRotation = true});
        if (withCollider)
            o.AddComponent<rt::BoxCollider>(rt::Vec2{1, 0.5f}, rt::ColliderDef{.isTrigger = true});
        auto& fish = o.AddComponent<game::Fish>();
        fish.level = level;
        fish.moveSpeed = speed;
        fish.size = 1;
        return fish;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    rt::LogCapture log;
    rt::Host host;
};

} // namespace gametest
