/*
 * Builds an underwater scene whose motion comes from small components, each moving the object it
 * sits on. Build creates the objects, gives them painted sprites and sets the components' public
 * fields. The swimmers and bubbles take their resting line from the object's position at start, so
 * Build places an object before it goes live. The camera drifts in the frame step and the
 * background follows in the late step, so it sees the camera's new place. Depth is set by sorting
 * layer and order: weed, sand, starfish, fish, jellyfish, bubbles, then the near weed.
 */
#include "Demo/RuntimeDemo.h"

#include "Demo/DemoArt.h"
#include "Demo/DemoCamera.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SortingLayers.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <cmath>

namespace demo {

namespace {

using rt::Color;
using rt::Vec3;

// Swims back and forth between two x positions, bobbing; the art faces left, so
// the picture is mirrored while swimming right. With tilt it also noses up and down.
class DemoSwimmer final : public rt::Component {
public:
    float speed = 1;
    float minX = -8, maxX = 8;
    // bobSpeed is in radians per second, so 1.5 gives a bob about every 4.2 seconds; phase keeps
    // swimmers with equal settings out of step.
    float bob = 0.2f, bobSpeed = 1.5f, phase = 0;
    float tilt = 0; // degrees at the steepest part of the bob
    bool right = false;

protected:
    // The bob is added to this fixed height, not to the current one, so it can't build up. A y set
    // from elsewhere later is overwritten on the next frame.
    void OnStart() override { baseY_ = transform().position().y; }
    void EveryFrame() override {
        Vec3 p = transform().position();
        p.x += (right ? speed : -speed) * rt::Time::deltaTime();
        // The limits set the direction instead of toggling it. A fish that is still outside after
        // a short frame keeps heading back rather than turning again at the edge.
        if (p.x > maxX)
            right = false;
        if (p.x < minX)
            right = true;
        float t = rt::Time::time() * bobSpeed + phase;
        p.y = baseY_ + std::sin(t) * bob;
        transform().SetPosition(p);
        // The cosine is the slope of the bob: the tilt is greatest at the base height and zero at
        // the crest. The sign follows the heading because flipX mirrors the picture but not the
        // rotation.
        if (tilt != 0)
            transform().SetLocalRotation(std::cos(t) * tilt * (right ? 1.0f : -1.0f));
        if (auto* r = GetComponent<rt::SpriteRenderer>())
            r->flipX = right;
    }

private:
    float baseY_ = 0;
};

// Rocks about its pivot, like weed in a slow current.
class DemoSway final : public rt::Component {
public:
    float amplitude = 6, speed = 0.8f, phase = 0;

protected:
    void EveryFrame() override {
        transform().SetLocalRotation(std::sin(rt::Time::time() * speed + phase) * amplitude);
    }
};

// Turns at a steady rate by adding to the current angle, so a rotation set beforehand is kept as
// the start. Negative values turn the other way.
class DemoSpin final : public rt::Component {
public:
    float degreesPerSecond = 20;

protected:
    void EveryFrame() override {
        transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * rt::Time::deltaTime());
    }
};

// Rises with a wobble and starts again at the bottom.
class DemoRise final : public rt::Component {
public:
    float speed = 0.8f, bottom = -4, top = 6, wobble = 0.15f, phase = 0;

protected:
    // The wobble swings about this x, so the column a bubble rises in stays put.
    void OnStart() override { baseX_ = transform().position().x; }
    void EveryFrame() override {
        Vec3 p = transform().position();
        p.y += speed * rt::Time::deltaTime();
        // Jumps straight to the bottom and drops any overshoot. With the default limits and speed,
        // the climb of 10 units takes 12.5 seconds.
        if (p.y > top)
            p.y = bottom;
        p.x = baseX_ + std::sin(rt::Time::time() * 2.2f + phase) * wobble;
        transform().SetPosition(p);
    }

private:
    float baseX_ = 0;
};

// The camera's slow drift over the scene.
class DemoDrift final : public rt::Component {
public:
    float rangeX = 3.2f, rangeY = 0.35f;

protected:
    void EveryFrame() override {
        float t = rt::Time::time();
        // The position is computed from time alone, so any other x or y given to the camera is
        // lost. The two rates differ, about 39 and 27 seconds a cycle, which keeps the path from
        // being a plain line. The -10 repeats the depth set by DemoCamera.
        transform().SetPosition(Vec3(std::sin(t * 0.16f) * rangeX, std::sin(t * 0.23f) * rangeY, -10));
    }
};

// Follows the main camera by a fraction of its movement: far things drift less.
class DemoParallax final : public rt::Component {
public:
    float factor = 0.6f;
    Vec3 base;

protected:
    // Placed from base and not from the last position, so nothing accumulates. With the camera at
    // x = 3.2 and factor 0.6 the object moves 1.92 and slips 1.28 across the view. Without a main
    // camera it stays where it is.
    void LateFrame() override {
        if (rt::Camera* cam = rt::Camera::Main()) {
            Vec3 c = cam->transform().position();
            transform().SetPosition(Vec3(base.x + c.x * factor, base.y + c.y * factor, base.z));
        }
    }
};

// Uses the whole texture as one sprite, so tex must not be null. ppu is pixels per world unit: a
// fish 160 pixels wide at 100 is 1.6 units before scaling. The renderer is returned for callers
// that tint it.
rt::SpriteRenderer& AddSprite(rt::SceneObject& o, std::shared_ptr<rt::Texture> tex, float ppu, rt::Vec2 pivot,
                              const char* layer, int order) {
    auto& r = o.AddComponent<rt::SpriteRenderer>();
    r.sprite =
        rt::Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                           pivot, ppu, tex->name());
    r.SetSortingLayer(layer);
    r.sortingOrder = order;
    return r;
}

void Build(rt::Scene& scene) {
    // Defined first because the sprites below refer to these layers by name; the numbers put one
    // behind and one in front of the other.
    rt::SortingLayers::Define("Background", -100);
    rt::SortingLayers::Define("Foreground", 100);

    DemoCamera::Add(scene).AddComponent<DemoDrift>();

    auto& bg = scene.CreateObject("Background");
    AddSprite(bg, DemoArt::Background(1040, 480), 40, {0.5f, 0.5f}, "Background", 0);
    // base must hold the wanted resting place, since the parallax overwrites the object's own
    // position.
    bg.AddComponent<DemoParallax>().base = Vec3(0, 0.6f, 5);

    // Weed behind the sand line.
    const Color weeds[] = {Color::FromHex(0x2E9E5B), Color::FromHex(0x4DB86A), Color::FromHex(0x1F7F62)};
    const float weedX[] = {-10.5f, -7.2f, -6.6f, -2.4f, 1.8f, 2.5f, 6.8f, 10.2f, 11.0f};
    for (int i = 0; i < 9; ++i) {
        auto& w = scene.CreateObject("Weed");
        w.transform().SetPosition(Vec3(weedX[i], -4.1f, 0));
        // Multiplying by 37 scatters the heights instead of letting them climb along the row: i =
        // 0, 1, 2 give 0, 7, 4 and so 2.6, 3.86 and 3.32 units. The pixel height is 100 times
        // that, matching the 100 pixels per unit below.
        float height = 2.6f + (i * 37 % 10) * 0.18f;
        // The pivot at the bottom middle makes the sway turn about the root.
        AddSprite(w, DemoArt::Seaweed(90, static_cast<int>(height * 100), weeds[i % 3]), 100, {0.5f, 0},
                  "Default", 0);
        auto& sway = w.AddComponent<DemoSway>();
        sway.amplitude = 5 + (i % 3) * 2.0f;
        sway.phase = i * 1.7f;
    }

    auto& sand = scene.CreateObject("Sand");
    // The picture is 120 / 40 = 3 units high and spans y -6.1 to -3.1. With order 5 it is drawn
    // over the weed roots at -4.1.
    sand.transform().SetPosition(Vec3(0, -4.6f, 0));
    AddSprite(sand, DemoArt::SandFloor(1120, 120), 40, {0.5f, 0.5f}, "Default", 5);

    auto& star = scene.CreateObject("Starfish");
    star.transform().SetPosition(Vec3(4.6f, -4.3f, 0));
    AddSprite(star, DemoArt::Starfish(96, Color::FromHex(0xF2713A)), 100, {0.5f, 0.5f}, "Default", 6);
    star.AddComponent<DemoSpin>().degreesPerSecond = 14;
    auto& star2 = scene.CreateObject("Starfish");
    star2.transform().SetPosition(Vec3(-5.3f, -4.6f, 0));
    star2.transform().SetLocalScale(Vec3(0.7f, 0.7f, 1));
    AddSprite(star2, DemoArt::Starfish(96, Color::FromHex(0xE64B6E)), 100, {0.5f, 0.5f}, "Default", 6);
    star2.AddComponent<DemoSpin>().degreesPerSecond = -9;

    // Fish of a few kinds.
    FishLook orange; // banded
    orange.stripeCount = 3;
    FishLook blue;
    blue.body = Color::FromHex(0x2F6FE0);
    blue.belly = Color::FromHex(0x8FC2FF);
    blue.fins = Color::FromHex(0xFFC93C);
    blue.bodyHeight = 0.56f;
    FishLook yellow;
    yellow.width = 96;
    yellow.height = 60;
    yellow.body = Color::FromHex(0xFFD93B);
    yellow.belly = Color::FromHex(0xFFF3B0);
    yellow.fins = Color::FromHex(0xF0A51E);
    FishLook angel;
    angel.width = 150;
    angel.height = 170;
    angel.body = Color::FromHex(0x8A5CF0);
    angel.belly = Color::FromHex(0xD5C2FF);
    angel.fins = Color::FromHex(0x5B33B8);
    angel.stripes = Color::FromHex(0xF4E9FF);
    angel.stripeCount = 2;
    angel.bodyHeight = 0.42f;
    angel.tallFins = true;
    angel.tailSize = 0.24f;
    FishLook puffer;
    puffer.width = 120;
    puffer.height = 100;
    puffer.body = Color::FromHex(0x7CC36B);
    puffer.belly = Color::FromHex(0xE9F5C8);
    puffer.fins = Color::FromHex(0x4E9A45);
    puffer.bodyHeight = 0.72f;
    puffer.tailSize = 0.2f;
    puffer.spots = 9;

    // One texture for each kind, shared by all fish of that kind.
    auto texOrange = DemoArt::Fish(orange), texBlue = DemoArt::Fish(blue), texYellow = DemoArt::Fish(yellow),
         texAngel = DemoArt::Fish(angel), texPuffer = DemoArt::Fish(puffer);
    struct Spawn {
        std::shared_ptr<rt::Texture> tex;
        float x, y, scale, speed, tilt;
        bool right;
    };
    const Spawn fish[] = {
        {texOrange, -3, 1.2f, 1.0f, 1.1f, 0, false}, {texOrange, 6, -1.8f, 0.7f, 0.9f, 0, true},
        {texBlue, 2, 2.8f, 1.1f, 1.5f, 0, true},     {texBlue, -8, -0.4f, 0.8f, 1.2f, 0, false},
        {texAngel, 0, -0.6f, 1.2f, 0.6f, 8, false},  {texPuffer, -5.5f, -2.6f, 0.9f, 0.5f, 0, true},
        {texPuffer, 9, 3.4f, 0.6f, 0.7f, 0, false},
    };
    int n = 0;
    for (const Spawn& s : fish) {
        auto& f = scene.CreateObject("Fish");
        f.transform().SetPosition(Vec3(s.x, s.y, 0));
        f.transform().SetLocalScale(Vec3(s.scale, s.scale, 1));
        // A separate order for each fish, 10 to 16, keeps overlaps from being ties and stays below
        // the school's 20.
        AddSprite(f, s.tex, 100, {0.5f, 0.5f}, "Default", 10 + n);
        auto& swim = f.AddComponent<DemoSwimmer>();
        swim.speed = s.speed;
        swim.right = s.right;
        swim.tilt = s.tilt;
        // The range narrows with n so the fish don't all turn at the same places. The last one, n
        // = 6, still has -8.6 to 9.2, which holds its start at x = 9.
        swim.minX = -11 + n * 0.4f;
        swim.maxX = 11 - n * 0.3f;
        swim.phase = n * 1.3f;
        ++n;
    }
    // A school of small fish, one picture and one size.
    for (int i = 0; i < 7; ++i) {
        auto& f = scene.CreateObject("SchoolFish");
        // Four fish in the first row and three in the second. For i = 5 the column is 1 and the
        // row 1, which gives x = 4 + 0.75 + 0.35 = 5.1 and y = 0.6 + 0.55 - 0.25 = 0.9.
        f.transform().SetPosition(
            Vec3(4.0f + (i % 4) * 0.75f + (i / 4) * 0.35f, 0.6f + (i / 4) * 0.55f - (i % 2) * 0.25f, 0));
        AddSprite(f, texYellow, 100, {0.5f, 0.5f}, "Default", 20);
        auto& swim = f.AddComponent<DemoSwimmer>();
        swim.speed = 1.8f;
        // Both limits shift by the fish's column offset. At equal speed, fish of one row therefore
        // turn together and the school keeps its shape.
        swim.minX = -9 + (i % 4) * 0.75f;
        swim.maxX = 10 + (i % 4) * 0.75f;
        swim.bob = 0.12f;
        swim.bobSpeed = 2.4f;
        swim.phase = i * 0.5f;
    }

    auto jellyTex = DemoArt::Jellyfish(90, 130);
    for (int i = 0; i < 2; ++i) {
        auto& j = scene.CreateObject("Jellyfish");
        j.transform().SetPosition(Vec3(i == 0 ? -1.5f : 8.5f, i == 0 ? 2.4f : 0.8f, 0));
        auto& r = AddSprite(j, jellyTex, 100, {0.5f, 0.5f}, "Default", 30);
        r.color = i == 0 ? Color(1, 1, 1, 0.85f) : Color(0.75f, 0.85f, 1, 0.75f);
        auto& swim = j.AddComponent<DemoSwimmer>();
        swim.speed = 0.15f;
        swim.bob = 0.5f;
        swim.bobSpeed = 0.7f;
        swim.phase = i * 2.0f;
        // Read back after SetPosition above, so each jellyfish wanders one unit to either side of
        // its own start.
        swim.minX = j.transform().position().x - 1;
        swim.maxX = j.transform().position().x + 1;
    }

    std::shared_ptr<rt::Texture> bubbles[] = {DemoArt::Bubble(14), DemoArt::Bubble(22), DemoArt::Bubble(32)};
    for (int i = 0; i < 16; ++i) {
        auto& b = scene.CreateObject("Bubble");
        float x = (i % 2 == 0 ? -6.8f : 3.0f) + (i % 5) * 0.15f;
        // Staggered starts fill both columns from the first frame; the last bubble begins at 5.45,
        // still below the default top of 6.
        b.transform().SetPosition(Vec3(x, -4.0f + (i * 0.63f), 0));
        AddSprite(b, bubbles[i % 3], 100, {0.5f, 0.5f}, "Default", 40);
        auto& rise = b.AddComponent<DemoRise>();
        rise.speed = 0.6f + (i % 4) * 0.2f;
        rise.phase = i * 0.9f;
    }

    // Tall weed close to the viewer, in front of everything.
    const float nearX[] = {-9.6f, 8.9f, 12.4f};
    for (int i = 0; i < 3; ++i) {
        auto& w = scene.CreateObject("NearWeed");
        // The root at -5.4 stays out of sight: the camera drifts down by 0.35 at most, which puts
        // the lower edge of its view at -5.35.
        w.transform().SetPosition(Vec3(nearX[i], -5.4f, 0));
        AddSprite(w, DemoArt::Seaweed(110, 420 + i * 60, Color::FromHex(0x17553F)), 80, {0.5f, 0},
                  "Foreground", 0);
        auto& sway = w.AddComponent<DemoSway>();
        sway.amplitude = 4;
        sway.speed = 0.6f;
        sway.phase = i * 2.3f;
    }
}

} // namespace

// Call this before the scene is requested by its name.
void RegisterRuntimeDemo() { rt::SceneManager::Instance().Register("RuntimeDemo", Build); }

} // namespace demo
