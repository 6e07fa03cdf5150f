/*
 * Checks which picture a sprite renderer shows while an animation controller runs inside a real
 * host. The fixture puts both components on one object, steps the host 0.02 s at a time and turns
 * the sprite shown after a step into one character, so a test compares a whole stretch of playback
 * with a short string. Playback carries on between runs within a test, which is why later strings
 * begin in the middle of a picture. The two table tests clear the scene and build a new object for
 * each row, so the fixture's pointers must be set again before anything is run.
 */
#include "Runtime/Animation/AnimationController.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = rt::AnimationCondition::Kind;

// Sprites are told apart by pointer, not by colour, so a picture must be made once and kept; a
// second call with the same shade gives a sprite that no comparison would match.
std::shared_ptr<rt::Sprite> Picture(std::uint8_t shade) {
    return rt::Sprite::Whole(rt::Texture::FromPixels(1, 1, {rt::Color32{shade, shade, shade}}));
}

// An object with a sprite renderer and a controller; the host steps 0.02 s frames.
class AnimationControllerTest : public ::testing::Test {
protected:
    // The components belong to the scene, and the fixture keeps plain pointers to them, good until
    // the scene is cleared.
    AnimationControllerTest() {
        auto& o = host.scene().CreateObject("fish");
        renderer = &o.AddComponent<rt::SpriteRenderer>();
        animator = &o.AddComponent<rt::AnimationController>();
        for (std::uint8_t i = 0; i < 3; ++i)
            swim.push_back(Picture(i));
        eat = Picture(200);
    }

    // Tests with both states add Swim before Eat, and their expected strings rely on playback
    // starting in Swim.
    void AddSwim(float framesPerSecond, bool loop) {
        animator->AddState({"Swim", swim, framesPerSecond, loop});
    }
    // One picture and no loop: Eat shows the same sprite for as long as it lasts, so an "E" says
    // nothing about how long the state has been running.
    void AddEat() { animator->AddState({"Eat", {eat}, 8, false}); }

    // The picture on screen after each of `frames` frames: "0".."2" for the swim
    // pictures, "E" for the eat picture, "?" for anything else.
    std::string Run(int frames) {
        // The picture is read after the host's step, so a transition that fires during a frame
        // already shows in that frame's character.
        std::string shown;
        for (int i = 0; i < frames; ++i) {
            host.Frame(0.02f);
            shown += Shown();
        }
        return shown;
    }
    // A single digit is enough because swim holds three pictures; a longer list than ten would run
    // past '9'.
    char Shown() const {
        for (std::size_t i = 0; i < swim.size(); ++i)
            if (renderer->sprite == swim[i])
                return static_cast<char>('0' + i);
        return renderer->sprite == eat ? 'E' : '?';
    }

    rt::Host host;
    rt::SpriteRenderer* renderer = nullptr;
    rt::AnimationController* animator = nullptr;
    std::vector<std::shared_ptr<rt::Sprite>> swim;
    std::shared_ptr<rt::Sprite> eat;
};

struct PlaybackCase {
    float framesPerSecond;
    float speed;
    bool loop;
    float timeScale;
    const char* shown; // one picture per 0.02 s frame, from the frame the state starts in
};

// A row's first character is the state at time 0, so character n shows the time n × 0.02 s,
// counted from 0. At 10 pictures a second and speed 2 a picture lasts 0.05 s, or 2.5 frames, so
// the pictures take three and two frames in turn: 0.04 s still shows 0, 0.06 s shows 1, and 0.10 s
// shows 2.
TEST_F(AnimationControllerTest, PicturesAdvanceAtTheRateTimesTheSpeed) {
    const PlaybackCase cases[] = {
        {10, 1, true, 1, "0000011111222220"},  // 0.1 s a picture, then round again
        {10, 1, false, 1, "0000011111222222"}, // held on the last picture
        {10, 2, true, 1, "00011222001"},       // 0.05 s a picture
        {10, 0.5f, false, 1, "0000000000111111111122"},
        {10, -1, true, 1, "0000022222111110"}, // backwards, each picture as long
        {10, 0, true, 1, "00000000"},
        {10, 1, true, 0, "00000000"}, // paused with the game
        {50, 1, true, 1, "0120120"},  // one picture a frame
    };
    for (const PlaybackCase& c : cases) {
        rt::Host::Current().scene().Clear();
        // Set for each row, so the 0 of the paused row does not carry over into the next one.
        rt::Time::SetTimeScale(c.timeScale);
        auto& o = host.scene().CreateObject("fish");
        renderer = &o.AddComponent<rt::SpriteRenderer>();
        animator = &o.AddComponent<rt::AnimationController>();
        AddSwim(c.framesPerSecond, c.loop);
        animator->SetSpeed(c.speed);
        std::string expected = c.shown;
        EXPECT_EQ(Run(static_cast<int>(expected.size())), expected)
            << c.framesPerSecond << " fps, speed " << c.speed << (c.loop ? ", loop" : ", clamp")
            << ", time scale " << c.timeScale;
        // The reported index must agree with the last picture shown, also when running backwards,
        // paused or held at the end.
        EXPECT_EQ(animator->currentFrame(), expected.back() - '0');
    }
}

// The steps build on each other: each string continues from the state and picture the one before
// left behind.
TEST_F(AnimationControllerTest, TriggerFiresOneTransitionAndIsUsedUp) {
    AddSwim(10, true);
    AddEat();
    animator->AddTransition({"Swim", "Eat", {{Kind::Trigger, "eat"}}});
    animator->AddTransition({"Eat", "Swim", {{Kind::BoolTrue, "done"}}});
    animator->AddTransition({"", "Eat", {{Kind::Trigger, "gulp"}}});       // from any state but Eat
    animator->AddTransition({"Swim", "Swim", {{Kind::Trigger, "again"}}}); // starts Swim over
    EXPECT_EQ(Run(3), "000");

    animator->SetTrigger("eat");
    EXPECT_EQ(Run(1), "E") << "the trigger's transition fires in the frame it is set";
    animator->SetBool("done", true);
    EXPECT_EQ(Run(1), "0") << "back to the first swim picture";
    // A bool stays set until it is changed, unlike a trigger. Left true, it would send the next
    // visit to Eat straight back to Swim.
    animator->SetBool("done", false);
    // The "0" checked above was the first of five frames on that picture, so four more follow,
    // then five of 1 and the first of 2.
    EXPECT_EQ(Run(10), "0000111112") << "the trigger was used up: it fires nothing more";

    animator->SetTrigger("gulp");
    EXPECT_EQ(Run(1), "E");
    // Set while already in Eat, where its transition has nowhere to go, so the trigger stays
    // pending.
    animator->SetTrigger("gulp");
    Run(2);
    EXPECT_EQ(animator->currentState(), "Eat") << "a transition from any state never re-enters its own";
    // One transition fires per frame: first "done" leads to Swim, then the pending "gulp" leads
    // back to Eat, and then "done", still true, leads to Swim again.
    animator->SetBool("done", true);
    EXPECT_EQ(Run(3), "0E0") << "the unused trigger waited and fires from Swim";
    animator->SetBool("done", false);

    animator->SetTrigger("eat");
    animator->ResetTrigger("eat");
    EXPECT_EQ(Run(6), "000011") << "a reset trigger fires nothing";
    // Swim was on its second picture, so the five frames of 0 show a restart; the 1 after them
    // shows that the trigger did not fire again.
    animator->SetTrigger("again");
    EXPECT_EQ(Run(6), "000001") << "a state leading to itself starts over, once";
}

struct ConditionCase {
    rt::AnimationCondition condition;
    const char* parameterSet; // "" leaves the parameter unset
    float value;              // for a float; a bool is set true when value != 0
    bool fires;
};

TEST_F(AnimationControllerTest, BoolAndFloatConditions) {
    // In the last row only "other" is set, so "speed" still counts as 0, which is greater than -1.
    const ConditionCase cases[] = {
        {{Kind::BoolTrue, "fast"}, "fast", 1, true},
        {{Kind::BoolTrue, "fast"}, "fast", 0, false},
        {{Kind::BoolTrue, "fast"}, "", 0, false}, // an unset bool is false
        {{Kind::BoolFalse, "fast"}, "", 0, true},
        {{Kind::BoolFalse, "fast"}, "fast", 1, false},
        {{Kind::FloatGreater, "speed", 0.5f}, "speed", 0.6f, true},
        {{Kind::FloatGreater, "speed", 0.5f}, "speed", 0.5f, false}, // strictly greater
        {{Kind::FloatLess, "speed", 0.5f}, "speed", 0.5f, false},
        {{Kind::FloatLess, "speed", 0.5f}, "speed", 0.4f, true},
        {{Kind::FloatLess, "speed", 0.5f}, "", 0, true}, // an unset float is 0
        {{Kind::FloatGreater, "speed", -1}, "other", 5, true},
    };
    for (const ConditionCase& c : cases) {
        rt::Host::Current().scene().Clear();
        auto& o = host.scene().CreateObject("fish");
        renderer = &o.AddComponent<rt::SpriteRenderer>();
        animator = &o.AddComponent<rt::AnimationController>();
        AddSwim(10, true);
        AddEat();
        animator->AddTransition({"Swim", "Eat", {c.condition}});
        std::string name = c.parameterSet;
        if (!name.empty()) {
            // The condition's kind picks the setter. A trigger row would end up in the float
            // branch, so the table holds none.
            if (c.condition.kind == Kind::BoolTrue || c.condition.kind == Kind::BoolFalse)
                animator->SetBool(name, c.value != 0);
            else
                animator->SetFloat(name, c.value);
        }
        // One frame is enough: conditions are tested in the frame the first state starts in, so a
        // transition that fires shows "E" without a swim picture before it.
        EXPECT_EQ(Run(1), c.fires ? "E" : "0")
            << "condition on " << c.condition.parameter << ", " << name << " = " << c.value;
    }
}

TEST_F(AnimationControllerTest, AllConditionsOfATransitionMustHold) {
    AddSwim(10, true);
    AddEat();
    animator->AddTransition({"Swim", "Eat", {{Kind::Trigger, "eat"}, {Kind::FloatGreater, "hunger", 1}}});
    // "hunger" is unset and counts as 0, which is not above 1. The failed attempt must not use up
    // the trigger, or setting "hunger" later would not be enough.
    animator->SetTrigger("eat");
    EXPECT_EQ(Run(2), "00") << "the trigger alone is not enough, and waits";
    animator->SetFloat("hunger", 2);
    EXPECT_EQ(Run(1), "E");
}

TEST_F(AnimationControllerTest, PlayEntersAStateAndAnUnknownNameIsReported) {
    AddSwim(10, true);
    AddEat();
    // Seven frames reach the second picture, so a restart can be told from carrying on.
    EXPECT_EQ(Run(7), "0000011");
    animator->Play("Eat");
    // No frame is stepped between Play and this check, so Play itself must put the sprite on the
    // renderer.
    EXPECT_EQ(Shown(), 'E') << "shown at once";
    animator->Play("Swim");
    EXPECT_EQ(Run(6), "000001") << "from its first picture, for a whole 0.1 s";

    // Created after the earlier calls, so the capture covers just the Play with the unknown name.
    rt::LogCapture log;
    animator->Play("Sleep");
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Warning, "AnimationController: fish has no state named \"Sleep\""))
        << log.Dump();
    EXPECT_EQ(animator->currentState(), "Swim");
}

} // namespace
