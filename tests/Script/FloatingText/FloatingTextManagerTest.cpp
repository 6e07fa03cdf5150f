/*
 * Checks how a manager hands out floating texts from a pool and takes them back, where it places
 * them, and which canvas it puts them on. Each test builds a stage, adds a manager and then steps
 * frames of 0.02 s, so a moment in a text's life is a frame count. The pool is filled and the
 * canvas is chosen while the manager is being added, and that is why log captures start before it.
 * Pooled texts stay children of the canvas, so counting children shows whether new ones were made.
 */
#include "Script/FloatingText/FloatingTextManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "tests/Script/FloatingText/FloatingTextStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using fttest::Place;
using fttest::Scale;

// The pool and the canvas are settled inside this call, without a frame, so the prefab and the
// style have to be set in configure.
game::FloatingTextManager& MakeManager(const std::function<void(game::FloatingTextManager&)>& configure) {
    auto& o = rt::Scene::Current().CreateObject("GameSystems");
    return o.AddConfigured<game::FloatingTextManager>(configure);
}

// The texts on the canvas that are showing (handed out and not yet switched off).
std::vector<game::FloatingText*> Shown(const rt::Canvas& canvas) {
    // Idle pool members are children of the canvas too, so only activeSelf tells them apart. The
    // result follows child order, not the order in which the texts were shown.
    std::vector<game::FloatingText*> out;
    for (std::size_t i = 0; i < canvas.object().childCount(); ++i)
        if (auto* t = canvas.object().child(i).GetComponent<game::FloatingText>();
            t && t->object().activeSelf())
            out.push_back(t);
    return out;
}

TEST(FloatingTextManagerTest, ABurstPastThePoolGrowsItOrIsDropped) {
    for (bool expand : {true, false}) {
        fttest::Stage stage;
        rt::LogCapture log;
        auto& manager = MakeManager([&](game::FloatingTextManager& m) {
            m.floatingTextPrefab = fttest::TextTemplate();
            m.expandPool = expand;
        });
        EXPECT_TRUE(log.Contains("FloatingTextManager: 对象池初始化完成，大小: 10"));
        EXPECT_EQ(stage.canvas->object().childCount(), 10u);
        stage.host.Frame(0.02f);
        for (int i = 0; i < 11; ++i)
            manager.ShowScoreText(10);
        // Eleven texts against a pool of 10: growing makes one more, otherwise the eleventh is
        // dropped and logged once.
        const std::size_t made = expand ? 11 : 10;
        EXPECT_EQ(manager.activeCount(), made) << "expand " << expand;
        EXPECT_EQ(manager.pooledCount(), 0u);
        EXPECT_EQ(stage.canvas->object().childCount(), made);
        EXPECT_EQ(log.Count("FloatingTextManager: 对象池已满，无法创建新的浮动文本！"), expand ? 0 : 1);

        // Every text comes back, and the next burst reuses them: nothing new is made.
        for (int i = 0; i < 150; ++i)
            stage.host.Frame(0.02f);
        // 150 frames of 0.02 s are 3 s, past the 2.9 s after which a text without a style is back
        // in the pool.
        EXPECT_EQ(manager.activeCount(), 0u);
        EXPECT_EQ(manager.pooledCount(), made);
        for (int i = 0; i < 11; ++i)
            manager.ShowScoreText(10);
        EXPECT_EQ(stage.canvas->object().childCount(), made);
    }
}

TEST(FloatingTextManagerTest, ATextGoesBackToThePoolATenthAfterItsAnimation) {
    fttest::Stage stage;
    auto& manager =
        MakeManager([](game::FloatingTextManager& m) { m.floatingTextPrefab = fttest::TextTemplate(); });
    stage.host.Frame(0.02f);
    manager.ShowStringText("Level Up");
    ASSERT_EQ(Shown(*stage.canvas).size(), 1u);
    // Held by reference because Shown no longer lists the text once it is switched off, while the
    // pool keeps the object.
    game::FloatingText& text = *Shown(*stage.canvas).front();
    EXPECT_EQ(text.textComponent->text, "Level Up");
    EXPECT_EQ(text.textComponent->color.r, 1) << "white without a style";

    // Without a style: 0.3 + 2 + 0.5 s of animation, back in the pool at 2.9 s.
    auto runTo = [&, frame = 0](int until) mutable {
        // The lambda keeps its own frame counter between calls, so its argument is a total since
        // the text was shown and not a number of further frames.
        for (; frame < until; ++frame)
            stage.host.Frame(0.02f);
    };
    runTo(138); // 2.76 s
    EXPECT_TRUE(text.object().activeSelf());
    runTo(143); // 2.86 s
    EXPECT_FALSE(text.object().activeSelf()) << "the text has finished";
    EXPECT_EQ(manager.activeCount(), 1u) << "but is not back yet";
    runTo(144); // 2.88 s
    EXPECT_EQ(manager.activeCount(), 1u);
    // Frame 145 would fall on 2.90 s, where rounding decides the result, so the checks stand one
    // frame to either side of it.
    runTo(146); // 2.92 s
    EXPECT_EQ(manager.activeCount(), 0u);
    EXPECT_EQ(manager.pooledCount(), 10u);
}

TEST(FloatingTextManagerTest, SatietyWaitsItsDelayScoreShowsAtOnce) {
    fttest::Stage stage;
    // The offsets from the player are partly random. The seed makes a run repeatable, and the
    // tolerances below cover the whole spread, so the checks don't depend on this seed.
    rt::Random::Seed(7);
    auto style = std::make_shared<game::FloatingTextStyle>(); // satiety after 0.2 s
    style->enableSyncMovement = false;                        // the texts stay where they are put
    auto& player = stage.host.scene().CreateObject("Player");
    player.transform().SetPosition(rt::Vec3{1, 0, 0});
    auto& manager = MakeManager([&](game::FloatingTextManager& m) {
        m.floatingTextPrefab = fttest::TextTemplate(style);
        m.styleConfig = style;
    });
    manager.SetPlayerTransform(&player);
    stage.host.Frame(0.02f);
    constexpr float kPixelsPerUnit = 72; // 720 pixels over a view 10 units high

    manager.ShowSatietyText(5);
    player.transform().SetPosition(rt::Vec3{6, 3, 0}); // the position was fixed at the call
    ASSERT_EQ(Shown(*stage.canvas).size(), 1u);
    game::FloatingText& satiety = *Shown(*stage.canvas).front();
    for (int i = 0; i < 9; ++i) // 0.18 s
        stage.host.Frame(0.02f);
    EXPECT_EQ(Scale(satiety), 0) << "handed out, waiting, invisible";
    stage.host.Frame(0.02f);
    stage.host.Frame(0.02f); // 0.22 s
    EXPECT_GT(Scale(satiety), 0);
    EXPECT_EQ(satiety.textComponent->text, "+5");
    EXPECT_EQ(satiety.textComponent->color.g, 1);
    // The anchored position is in canvas pixels from the centre, where the camera looks at the
    // origin, so the division gives world units.
    rt::Vec2 at = Place(satiety) / kPixelsPerUnit;
    EXPECT_NEAR(at.x, 1, 0.3f + 1e-3f);
    // The text sits 1.5 above the player's old position, (1, 0), give or take 0.3 on each axis.
    // The new position would have given a height of about 4.5.
    EXPECT_NEAR(at.y, 1.5f, 0.3f + 1e-3f);

    manager.ShowScoreText(20);
    auto shown = Shown(*stage.canvas);
    ASSERT_EQ(shown.size(), 2u);
    // Child order doesn't say which text is newer, so the score text is the one that isn't the
    // satiety text.
    game::FloatingText& score = shown[0] == &satiety ? *shown[1] : *shown[0];
    EXPECT_GT(Scale(score), 0) << "no delay";
    for (int i = 0; i < 20; ++i)
        stage.host.Frame(0.02f);
    EXPECT_NEAR(Scale(score), 1.2f, 1e-5f);
    at = Place(score) / kPixelsPerUnit;
    EXPECT_NEAR(at.x, 6, 0.5f + 1e-3f);
    // The score text uses the player's present position, (6, 3), raised by 1 to a height of 4,
    // with a wider spread of 0.5.
    EXPECT_NEAR(at.y, 4, 0.5f + 1e-3f);

    // A given world point is used as it is.
    manager.ShowScoreText(1, rt::Vec3{2, 1, 0});
    int found = 0;
    for (game::FloatingText* t : Shown(*stage.canvas))
        if (t->textComponent->text == "+1") {
            ++found;
            // (2, 1) times 72 pixels is (144, 72). The narrow tolerance shows that neither the
            // offset nor the random spread is added to a given point.
            EXPECT_NEAR(Place(*t).x, 144, 1e-2f);
            EXPECT_NEAR(Place(*t).y, 72, 1e-2f);
        }
    EXPECT_EQ(found, 1);
}

struct CanvasCase {
    const char* name;
    rt::CanvasRenderMode mode;
    int sortOrder;
    bool active;
};

// The order of the canvases is part of a case, because a tie goes to the first one. The expected
// log line names the rule that chose, which the canvas name alone would not show.
struct LookupCase {
    const char* name;
    std::vector<CanvasCase> canvases;
    const char* chosen;
    const char* log;
};

class FloatingTextCanvasLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FloatingTextCanvasLookup, PicksByNameThenOverlayThenSortOrder) {
    const LookupCase& c = GetParam();
    // The stage makes no canvas of its own: one named "Canvas" would be found by name and the
    // later rules would not be reached.
    fttest::Stage stage(1280, 720, true, false);
    for (const CanvasCase& s : c.canvases) {
        auto& o = stage.host.scene().CreateObject(s.name);
        auto& canvas = o.AddComponent<rt::Canvas>();
        canvas.renderMode = s.mode;
        canvas.sortOrder = s.sortOrder;
        o.SetActive(s.active);
    }
    rt::LogCapture log;
    auto& manager = MakeManager([](game::FloatingTextManager&) {});
    ASSERT_NE(manager.canvas(), nullptr);
    EXPECT_EQ(manager.canvas()->name(), c.chosen);
    EXPECT_TRUE(log.Contains(c.log)) << log.Dump();
    EXPECT_TRUE(log.Contains(std::string("FloatingTextManager: 初始化完成 - Canvas: ") + c.chosen +
                             ", 玩家: 未找到"));
}

constexpr auto kOverlay = rt::CanvasRenderMode::ScreenOverlay;
constexpr auto kCamera = rt::CanvasRenderMode::ScreenCamera;

// A name beats both render mode and sort order: "Canvas" wins over the overlay "GameCanvas". An
// overlay with order 0 beats a camera canvas with order 5. Off, with order 9, is passed over as
// inactive and High wins with 7, yet Sleeping is kept although inactive, because it comes first
// and Awake only equals its 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingTextCanvasLookup,
    ::testing::Values(
        LookupCase{"inactiveNameSkipped",
                   {{"UI Canvas", kOverlay, 0, false}, {"Main Canvas", kCamera, 0, true}},
                   "Main Canvas",
                   "FloatingTextManager: 找到Canvas: Main Canvas"},
        LookupCase{"namesInOrder",
                   {{"GameCanvas", kOverlay, 0, true}, {"Canvas", kCamera, 0, true}},
                   "Canvas",
                   "FloatingTextManager: 自动找到Canvas: Canvas"},
        LookupCase{"overlayBeforeSortOrder",
                   {{"Hud", kCamera, 5, true}, {"Top", kOverlay, 0, true}},
                   "Top",
                   "FloatingTextManager: 找到ScreenSpaceOverlay Canvas: Top"},
        LookupCase{"inactiveOverlaySkipped",
                   {{"Low", kCamera, 3, true}, {"Off", kOverlay, 9, false}, {"High", kCamera, 7, true}},
                   "High",
                   "FloatingTextManager: 选择排序顺序最高的Canvas: High (排序: 7)"},
        LookupCase{"tieKeepsTheFirst",
                   {{"First", kCamera, 5, true}, {"Second", kCamera, 5, true}},
                   "First",
                   "FloatingTextManager: 选择排序顺序最高的Canvas: First (排序: 5)"},
        LookupCase{"firstKeptEvenInactive",
                   {{"Sleeping", kCamera, 5, false}, {"Awake", kCamera, 5, true}},
                   "Sleeping",
                   "FloatingTextManager: 选择排序顺序最高的Canvas: Sleeping (排序: 5)"},
        LookupCase{"noneMakesOne",
                   {},
                   "FloatingTextCanvas",
                   "FloatingTextManager: 未找到Canvas，尝试创建默认Canvas..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingTextManagerTest, TheDefaultCanvasIsAnOverlayOnTop) {
    fttest::Stage stage(1280, 720, true, false);
    rt::LogCapture log;
    auto& manager = MakeManager([](game::FloatingTextManager&) {});
    ASSERT_NE(manager.canvas(), nullptr);
    EXPECT_EQ(manager.canvas()->renderMode, rt::CanvasRenderMode::ScreenOverlay);
    EXPECT_EQ(manager.canvas()->sortOrder, 100);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Info, "FloatingTextManager: 已创建默认Canvas"));
    // A missing prefab is reported as an error, but the canvas is still made.
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "FloatingTextManager: 浮动文本预制体未设置！"));
}

TEST(FloatingTextManagerTest, AStyledTextTakesTheStylesColourAndTiming) {
    fttest::Stage stage;
    auto style = std::make_shared<game::FloatingTextStyle>();
    style->customColor = {0.2f, 0.4f, 0.6f, 1};
    style->fadeInDuration = 0.1f;
    style->displayDuration = 0.5f;
    style->fadeOutDuration = 0.2f; // 0.8 s in all, back in the pool at 0.9 s
    auto& manager = MakeManager([&](game::FloatingTextManager& m) {
        m.floatingTextPrefab = fttest::TextTemplate(style);
        m.styleConfig = style;
    });
    stage.host.Frame(0.02f);
    manager.ShowStringText("Level Up");
    ASSERT_EQ(Shown(*stage.canvas).size(), 1u);
    // Only red, green and blue are compared, as the fade-in is already changing alpha.
    const rt::Color shown = Shown(*stage.canvas).front()->textComponent->color;
    EXPECT_FLOAT_EQ(shown.r, 0.2f);
    EXPECT_FLOAT_EQ(shown.g, 0.4f);
    EXPECT_FLOAT_EQ(shown.b, 0.6f);
    for (int i = 0; i < 43; ++i) // 0.86 s
        stage.host.Frame(0.02f);
    EXPECT_EQ(manager.activeCount(), 1u);
    // 43 + 4 frames make 0.94 s. With the default durations the text would stay out until 2.9 s.
    for (int i = 0; i < 4; ++i) // 0.94 s
        stage.host.Frame(0.02f);
    EXPECT_EQ(manager.activeCount(), 0u) << "the style's durations, not the defaults";
}

} // namespace
