/*
 * Drives the HUD through two fixtures and checks it by its fields, its labels and the log.
 * LevelHudTest loads the real level "1-1", waits out its start and feeds fish straight into the
 * game manager, so that plain calls can fill the gauge, start an event or raise the level.
 * HudLookupTest builds a bare scene in which single parts can be missing, hidden or oddly named,
 * to see what the lookup finds and reports. Settings and templates are shared by the whole
 * process, so each fixture restores the ones it touches in TearDown. The clock's text has a small
 * test of its own.
 */
#include "Script/Event/UIManager.h"

#include "Content/Art/GameArt.h"
#include "Content/GameContent.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/Fish.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using game::GameEventType;
using game::UIManager;

// Level "1-1" as the game builds it, past its fade-in.
class LevelHudTest : public ::testing::Test {
protected:
    // The order matters: the settings and the content must be in place before the level loads. A
    // time scale of 1 marks the end of the fade-in, and the wait gives up after 600 steps.
    void SetUp() override {
        // Settings live in memory here, so a test run neither reads nor changes a player's saved
        // ones.
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::GameContent::Register();
        driver.Load("1-1");
        ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
        driver.Step(60); // the delayed lives update has run
        ui = UIManager::Instance();
        player = driver.scene().FindFirst<game::PlayerController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use ui and
        // player without checking them.
        ASSERT_TRUE(ui && player);
    }
    // Drops the tutorial flag again, so the next test does not inherit it.
    void TearDown() override { rt::SettingsStore::Instance().CloseInMemory(); }

    // Dereferences the container unchecked: call it only while the HUD has one.
    rt::SceneObject& Container() { return *ui->livesContainer.get(); }
    // The fish is handed to the collision handler directly, so its place has no bearing on whether
    // it gets eaten. The template's name comes from the content registered in SetUp.
    game::Fish& NewFish() {
        rt::SceneObject* o = rt::Instantiate("Fish_Minnow", {0, -3, 0});
        return *o->GetComponent<game::Fish>();
    }

    rt::HeadlessDriver driver;
    UIManager* ui = nullptr;
    game::PlayerController* player = nullptr;
};

TEST_F(LevelHudTest, FindsEveryDisplayElementOfTheLevel) {
    // Ties a field of the HUD to the object it must have found and to the log line of that find.
    struct Case {
        rt::Component* found;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {ui->scoreText.get(), "ScoreText", "UIManager: 重新找到积分文本: ScoreText"},
        {ui->levelText.get(), "LevelText", "UIManager: 重新找到等级文本: LevelText"},
        {ui->eventCountText.get(), "EventCountText", "UIManager: 重新找到事件数量文本: EventCountText"},
        {ui->gameTimeText.get(), "GameTimeText", "UIManager: 重新找到游戏时间文本: GameTimeText"},
        {ui->progressSlider.get(), "LevelProgressSlider", "UIManager: 重新找到进度条: LevelProgressSlider"},
        {ui->satietySlider.get(), "SatietySlider", "UIManager: 重新找到饱腹值进度条: SatietySlider"},
        {ui->satietyText.get(), "SatietyText", "UIManager: 重新找到饱腹值文本: SatietyText"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.found, nullptr) << c.name;
        EXPECT_EQ(c.found->object().name(), c.name);
        // A count of exactly one shows that the lookup stops once the field is filled; a search
        // repeated every frame would log again and again.
        EXPECT_EQ(driver.log().Count(c.line), 1) << "looked up only while missing";
    }
    ASSERT_TRUE(ui->livesContainer);
    EXPECT_EQ(Container().name(), "LivesContainer");
    EXPECT_TRUE(driver.log().Contains("UIManager: 重新查找PlayerController: 找到"));
    // The level has no second score, level or count labels: they stay missing, quietly.
    EXPECT_FALSE(ui->scoreText2 || ui->levelText2 || ui->eventCountText2);
    for (const rt::LogLine& l : driver.log().lines())
        if (l.level != rt::LogLevel::Info) {
            // rfind with position 0 asks whether the text starts with "UIManager". Warnings and
            // errors from other classes are let through unless they mention the lives display.
            EXPECT_TRUE(l.text.rfind("UIManager", 0) != 0 && l.text.find("LivesDisplay") == std::string::npos)
                << l.text;
        }

    // A fresh level starts at level 1 with everything else at zero, and the labels must say so
    // before any fish is eaten.
    EXPECT_EQ(ui->satietyText->text, "饱腹: 0/100");
    EXPECT_EQ(ui->eventCountText->text, "0");
    EXPECT_EQ(ui->levelText->text, "1");
    EXPECT_EQ(ui->scoreText->text, "0");
}

TEST_F(LevelHudTest, LivesRowKeepsThreePlacesAndGrowsBeyondThem) {
    // Lists the icons' names and places from left to right. Anchors and pivot are all at the top
    // left, so the places are offsets from the container's corner and can be compared as plain
    // numbers.
    auto row = [&] {
        std::vector<std::pair<std::string, rt::Vec2>> icons;
        for (std::size_t i = 0; i < Container().childCount(); ++i) {
            rt::SceneObject& icon = Container().child(i);
            auto* rect = icon.GetComponent<rt::RectTransform>();
            EXPECT_EQ(rect->anchorMin(), rt::Vec2(0, 1));
            EXPECT_EQ(rect->anchorMax(), rt::Vec2(0, 1));
            EXPECT_EQ(rect->pivot(), rt::Vec2(0, 1));
            EXPECT_FLOAT_EQ(icon.GetComponent<rt::Image>()->color.a, 1) << "hollow template present";
            icons.emplace_back(icon.name(), rect->anchoredPosition());
        }
        return icons;
    };
    // Writing the field does not redraw the row, hence the explicit update. GainLife further down
    // redraws it by itself.
    player->lives = 1;
    ui->UpdateLivesDisplay();
    // Places are 40 apart, so the third starts at 2 * 40 = 80. Lost lives keep their place as
    // hollow hearts.
    const std::vector<std::pair<std::string, rt::Vec2>> one = {
        {"Life_1_Full", {0, 0}}, {"Life_2_Hollow", {40, 0}}, {"Life_3_Hollow", {80, 0}}};
    EXPECT_EQ(row(), one);
    EXPECT_TRUE(driver.log().Contains("创建生命图标 - 当前生命: 1, 最大生命: 3"));
    EXPECT_TRUE(driver.log().Contains("生命显示更新完成: 1/3 个生命"));
    EXPECT_EQ(Container().child(1).GetComponent<rt::Image>()->sprite, game::GameArt::Sprite("heart_hollow"));

    // 3 + 2 = 5 lives against a display maximum of 3: the row follows the lives and has no hollow
    // places left.
    player->lives = 3;
    player->GainLife();
    player->GainLife();
    const std::vector<std::pair<std::string, rt::Vec2>> five = {{"Life_1_Full", {0, 0}},
                                                                {"Life_2_Full", {40, 0}},
                                                                {"Life_3_Full", {80, 0}},
                                                                {"Life_4_Full", {120, 0}},
                                                                {"Life_5_Full", {160, 0}}};
    EXPECT_EQ(row(), five);

    // Zero is raised to 1, as the log line shows, so the row cannot shrink to nothing. With no
    // lives left that single place is hollow.
    ui->SetMaxLivesDisplay(0);
    EXPECT_TRUE(driver.log().Contains("UIManager: 已设置最大生命显示数量: 1"));
    player->lives = 0;
    ui->UpdateLivesDisplay();
    ASSERT_EQ(Container().childCount(), 1u);
    EXPECT_EQ(Container().child(0).name(), "Life_1_Hollow");
}

TEST_F(LevelHudTest, WithoutAHollowTemplateLostLivesAreFaintFullHearts) {
    // Taken from the store as well as from the HUD, so that neither can supply a hollow heart.
    rt::ResourceStore::Instance().RemoveTemplate("HollowLifePrefab");
    ui->SetHollowLifePrefab(nullptr);
    EXPECT_TRUE(driver.log().Contains("UIManager: 已设置空心爱心预制体: null"));
    player->lives = 2;
    ui->UpdateLivesDisplay();
    ASSERT_EQ(Container().childCount(), 3u);
    // Two lives of three: the first two hearts are opaque, the third is the same picture at 0.3
    // alpha. It still carries the Hollow name, so names alone don't tell which picture is used.
    for (int i = 0; i < 3; ++i) {
        auto* image = Container().child(static_cast<std::size_t>(i)).GetComponent<rt::Image>();
        EXPECT_EQ(image->sprite, game::GameArt::Sprite("heart_full"));
        rt::Color white = rt::Color::White();
        EXPECT_FLOAT_EQ(image->color.r, white.r);
        EXPECT_FLOAT_EQ(image->color.a, i < 2 ? 1.0f : 0.3f);
    }
    EXPECT_EQ(Container().child(2).name(), "Life_3_Hollow");
}

TEST_F(LevelHudTest, TheTwentiethFishStartsAnEventAndOnlyAStartedEventEmptiesTheGauge) {
    auto* game = driver.scene().FindFirst<game::GameManager>();
    auto* events = driver.scene().FindFirst<game::EventManager>();
    ASSERT_TRUE(game && events);
    // A timed event first, then one that waits for the player (the reef's own order
    // starts with the puzzle).
    ui->SetSequentialEvents({GameEventType::FishBlindBox, GameEventType::Puzzle, GameEventType::Mirror});
    // Short, so that the wait for its end further down takes few frames.
    events->fishBlindBoxDuration = 0.5f;
    // Runs no frame, so time stands still for a running event: the blind box cannot end while the
    // fish are being eaten.
    auto eat = [&](int n) {
        for (int i = 0; i < n; ++i)
            game->HandleFishCollision(*player, NewFish());
    };

    // Each fish adds 5, so 19 make 95 and the twentieth reaches 100.
    eat(19);
    EXPECT_FLOAT_EQ(ui->GetCurrentSatiety(), 95);
    EXPECT_EQ(ui->satietyText->text, "饱腹: 95/100");
    EXPECT_FALSE(events->IsEventActive());
    eat(1);
    EXPECT_EQ(events->activeType, GameEventType::FishBlindBox);
    EXPECT_TRUE(driver.log().Contains("UIManager: 饱腹值满，触发顺序事件 (1/3): 盲盒 (类型: FishBlindBox)"));
    // Emptied because the event really started. The slider must follow in the same call.
    EXPECT_FLOAT_EQ(ui->GetCurrentSatiety(), 0);
    EXPECT_FLOAT_EQ(ui->satietySlider->value(), 0);
    EXPECT_EQ(ui->triggeredCount(), 1);

    // While the blind box runs a full gauge stays full; each fish tries again.
    eat(21);
    // The twentieth of these fish fills the gauge and is refused, and so is the twenty-first: two
    // log lines, and the gauge stays at 100 instead of running over.
    EXPECT_TRUE(ui->IsFull());
    EXPECT_EQ(ui->satietyText->text, "饱腹: 100/100");
    EXPECT_EQ(driver.log().Count("UIManager: 已有事件在进行中，跳过事件触发"), 2);
    // The end of an event does not use up the full gauge by itself; the next fish does, and it
    // moves on to the second entry.
    ASSERT_TRUE(driver.StepUntil([&] { return !events->IsEventActive(); }, 600));
    eat(1);
    EXPECT_EQ(events->activeType, GameEventType::Puzzle);
    EXPECT_FLOAT_EQ(ui->GetCurrentSatiety(), 0);

    // No event manager at all: a warning, and the gauge stays full.
    driver.scene().DestroyImmediate(*events);
    // The puzzle's start had emptied the gauge, so it takes a full twenty fish again to reach the
    // point where the manager is missed.
    eat(20);
    EXPECT_TRUE(ui->IsFull());
    EXPECT_TRUE(
        driver.log().ContainsAt(rt::LogLevel::Warning, "UIManager: 无法找到EventManager，无法触发事件"));
}

TEST_F(LevelHudTest, ResetsClearTheScheduleAndBothEventCounts) {
    auto* game = driver.scene().FindFirst<game::GameManager>();
    auto* events = driver.scene().FindFirst<game::EventManager>();
    ASSERT_TRUE(game && events);
    // A timed event first, then one that waits for the player (the reef's own order
    // starts with the puzzle).
    ui->SetSequentialEvents({GameEventType::FishBlindBox, GameEventType::Puzzle, GameEventType::Mirror});
    events->fishBlindBoxDuration = 0.5f;
    // Twenty fish at 5 each fill the gauge and start the first entry, which gives all three
    // counters something to lose.
    for (int i = 0; i < 20; ++i)
        game->HandleFishCollision(*player, NewFish());
    ASSERT_EQ(events->activeType, GameEventType::FishBlindBox);
    EXPECT_EQ(ui->GetSequentialEventProgress().first, 1);
    EXPECT_EQ(ui->triggeredCount(), 1);
    EXPECT_EQ(events->GetEventCount(), 1);

    // Clears the HUD's count, the event manager's count and the label in one call.
    ui->ResetEventCount();
    EXPECT_EQ(ui->triggeredCount(), 0);
    EXPECT_EQ(events->GetEventCount(), 0) << "the event manager's count goes with it";
    EXPECT_EQ(ui->eventCountText->text, "0");

    // Brings the count up from zero, so that the refresh below has something to clear.
    ui->RecordEventTrigger();
    // The blind box has to be over, or the next full gauge would be refused as long as it runs.
    ASSERT_TRUE(driver.StepUntil([&] { return !events->IsEventActive(); }, 600));
    // Unlike a mere redraw, this also rewinds the sequence, which had already moved to its second
    // entry.
    ui->ForceRefreshAllUI();
    EXPECT_EQ(ui->GetSequentialEventProgress().first, 0) << "the sequence starts over";
    EXPECT_EQ(ui->triggeredCount(), 0);
    // The gauge was emptied when the first event started, so twenty fish are again exactly enough.
    for (int i = 0; i < 20; ++i)
        game->HandleFishCollision(*player, NewFish());
    EXPECT_EQ(events->activeType, GameEventType::FishBlindBox) << "the first entry again";
}

TEST_F(LevelHudTest, TheProgressBarShowsTheShareWithinTheCurrentLevel) {
    player->fishPerLevel = 8;
    player->baseFishCountForLevel = 16;
    struct Row {
        int eaten;
        float value;
    };
    // The share is what is left over after whole levels above the base: 19 - 16 = 3 gives 3/8, and
    // 27 - 16 = 11 leaves 3 again. 14 is below the base and must show 0, not a negative share.
    for (const Row& r : {Row{14, 0}, Row{16, 0}, Row{19, 3.0f / 8}, Row{27, 3.0f / 8}, Row{23, 7.0f / 8}}) {
        player->fishEatenCount = r.eaten;
        ui->UpdateProgressDisplay();
        EXPECT_FLOAT_EQ(ui->progressSlider->value(), r.value) << r.eaten;
    }
}

TEST_F(LevelHudTest, TheClockStandsStillWhilePaused) {
    // Lets the clock run a little first, so that the text compared below is one it has really
    // written.
    driver.StepSeconds(1);
    const std::string before = ui->gameTimeText->text;
    rt::Time::SetTimeScale(0);
    // The driver goes on stepping frames at time scale 0, so the HUD still updates while game time
    // does not move.
    driver.StepSeconds(3);
    EXPECT_EQ(ui->gameTimeText->text, before);
    rt::Time::SetTimeScale(1);
    // The clock shows whole seconds, so two of them are sure to change the text wherever within a
    // second the pause began.
    driver.StepSeconds(2);
    EXPECT_NE(ui->gameTimeText->text, before);
}

TEST_F(LevelHudTest, TheHudOutlivesALoadAndCountsTheNewLevelAfresh) {
    // A checked reference: it turns empty if the load destroys the HUD, where the plain ui pointer
    // would dangle.
    rt::Ref<UIManager> kept = ui;
    ui->RecordEventTrigger();
    ui->RecordEventTrigger();
    ASSERT_EQ(ui->eventCountText->text, "2");
    // Loading the same level again brings a second UIManager with the scene, which has to give way
    // to the kept one.
    driver.Load("1-1");
    ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
    driver.Step(60);
    ASSERT_TRUE(kept) << "the same keeper, not the new scene's copy";
    EXPECT_EQ(UIManager::Instance(), kept.get());
    EXPECT_EQ(driver.scene().CountOf<UIManager>(), 1u);
    EXPECT_EQ(kept->triggeredCount(), 0);
    // The old label went with the old scene, so the keeper must have found the new one, and that
    // must read 0.
    ASSERT_TRUE(kept->eventCountText);
    EXPECT_EQ(kept->eventCountText->text, "0");
    EXPECT_TRUE(driver.log().Contains("UIManager: 场景重新加载，重新初始化UI - 场景: 1-1"));
}

TEST_F(LevelHudTest, SatietyWithATextShowsTheAmountNearThePlayer) {
    ui->IncreaseSatietyWithFloatingText(7, player->transform().position());
    EXPECT_FLOAT_EQ(ui->GetCurrentSatiety(), 7);
    EXPECT_EQ(ui->satietyText->text, "饱腹: 7/100");
    driver.StepSeconds(0.4f); // past the satiety text's delay
    // Collects the texts on show. The comparison takes the whole list, so a second floating text
    // would fail it as well.
    std::vector<std::string> shown;
    for (auto* t : driver.scene().FindAll<game::FloatingText>())
        if (t->textComponent)
            shown.push_back(t->textComponent->text);
    EXPECT_EQ(shown, std::vector<std::string>{"+7"});
}

TEST_F(LevelHudTest, ALevelUpSoundsShowsItsTextAndRefreshesTheHudAtOnce) {
    auto* game = driver.scene().FindFirst<game::GameManager>();
    ASSERT_TRUE(game);
    // Silenced so that a playing source can mean nothing but the level-up.
    game->eatFishSound = nullptr; // only the level-up can sound
    // 2205 samples at 22050 per second make a tenth of a second, and no frame runs before the
    // check, so it cannot end too early.
    game->levelUpSound = rt::AudioClip::FromSamples("up", 1, 22050, std::vector<float>(2205, 0.25f));
    // Looks through all audio sources of the game object, so the test does not depend on which of
    // them plays the clip.
    auto sounding = [&] {
        for (auto* source : game->object().GetComponents<rt::AudioSource>())
            if (source->isPlaying())
                return true;
        return false;
    };
    // With 8 fish a level, seven show 7/8 and make no sound; the eighth raises the level and
    // brings the bar back to 0.
    player->fishPerLevel = 8;
    for (int i = 0; i < 7; ++i)
        game->HandleFishCollision(*player, NewFish());
    EXPECT_FALSE(sounding());
    EXPECT_FLOAT_EQ(ui->progressSlider->value(), 7.0f / 8);
    game->HandleFishCollision(*player, NewFish());
    // No frame has run: the HUD was refreshed by the level-up itself.
    EXPECT_EQ(ui->levelText->text, "2");
    EXPECT_FLOAT_EQ(ui->progressSlider->value(), 0);
    EXPECT_TRUE(sounding());
    EXPECT_TRUE(driver.log().Contains("玩家升级到2级，显示Level Up跳字（已吃8条鱼）"));
    std::vector<std::string> shown;
    for (auto* t : driver.scene().FindAll<game::FloatingText>())
        if (t->textComponent && t->object().activeSelf())
            shown.push_back(t->textComponent->text);
    // Looks for the text among the others, since eating may put up texts of its own.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Level Up"), shown.end());
}

TEST(UIManagerClockTest, MinutesAndSecondsWithTwoDigitsAtLeast) {
    // Seconds are cut, not rounded: 59.99 stays 00:59. There is no hour part: 3725 = 62 * 60 + 5
    // reads 62:05, and from 100 minutes on the minutes take a third digit.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {59.99f, "00:59"}, {187.5f, "03:07"}, {3725, "62:05"}, {7500, "125:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(UIManager::TimeText(seconds), text) << seconds;
}

// The bare scene's name is none of the levels': it gets the default event lists.
const char* const kUnknownScene = "UIManager: 未知场景 T-hud，使用默认事件配置";

// A bare game scene whose display elements can be left out or hidden.
class HudLookupTest : public ::testing::Test {
protected:
    // What the bare scene holds. The canvas hook adds parts below the canvas, the outside hook
    // adds them to the scene itself; a hook left empty is skipped.
    struct Scene {
        bool player = true;
        bool templates = false;
        std::function<void(rt::SceneObject& canvas)> canvas;
        std::function<void(rt::Scene&)> outside;
    };

    // Builds and loads the scene. The store outlives a test, so both life templates are removed
    // first and come back only on request.
    void Load(Scene s) {
        auto& store = rt::ResourceStore::Instance();
        for (const char* n : {"LifePrefab", "HollowLifePrefab"})
            store.RemoveTemplate(n);
        if (s.templates) {
            auto icon = [](rt::SceneObject& o) {
                rt::RectTransform::On(o);
                o.AddComponent<rt::Image>();
            };
            store.RegisterTemplate("LifePrefab", icon);
            store.RegisterTemplate("HollowLifePrefab", icon);
        }
        // The description is captured by value, because the scene registry keeps this function
        // after Load has returned.
        rt::SceneManager::Instance().Register("T-hud", [s](rt::Scene& scene) {
            auto& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<rt::Canvas>();
            rt::RectTransform::On(canvas);
            if (s.canvas)
                s.canvas(canvas);
            if (s.outside)
                s.outside(scene);
            if (s.player)
                scene.CreateObject("Player").AddComponent<game::PlayerController>();
            // Made last, so that the parts and the player are already there when the HUD first
            // looks for them.
            scene.CreateObject("UIManager").AddComponent<UIManager>();
        });
        driver.Load("T-hud");
        ui = UIManager::Instance();
    }
    // The game's own templates come back for the tests after these.
    void TearDown() override { game::GameContent::Register(); }

    static rt::SceneObject& Child(rt::SceneObject& parent, const std::string& name) {
        // Made as a child right away, with a RectTransform, as a UI part would be.
        auto& o = parent.scene().CreateObject(name, &parent);
        rt::RectTransform::On(o);
        return o;
    }
    static void Label(rt::SceneObject& parent, const std::string& name) {
        Child(parent, name).AddComponent<rt::TextLabel>();
    }

    // The texts of one level as a set: repeats and order don't count, but a text nobody expected
    // makes the comparison fail.
    std::set<std::string> Lines(rt::LogLevel level) {
        std::set<std::string> out;
        for (const rt::LogLine& l : driver.log().lines())
            if (l.level == level)
                out.insert(l.text);
        return out;
    }

    rt::HeadlessDriver driver;
    UIManager* ui = nullptr;
};

TEST_F(HudLookupTest, MissingLivesPartsAreReportedAndTheRestStaysQuiet) {
    // An empty description still has a player, so the container and the templates are what is
    // missing.
    Load({});
    // Long enough for the first delayed update and too short for the retry, whose error must not
    // be there yet.
    driver.StepSeconds(0.2f);
    const std::set<std::string> afterFirstTry = {
        kUnknownScene,
        "UIManager: 未找到生命容器，场景中需要名为 \"LivesContainer\" 或名称包含 \"Lives\" / \"Life\" 的对象",
        "UIManager: 资源中缺少生命预制体 (LifePrefab)，请将其放入资源中",
        "UIManager: 资源中缺少空心生命预制体 (HollowLifePrefab)，请将其放入资源中",
        "UpdateLivesDisplay: livesContainer为null",
        "UIManager: 延迟更新后组件状态 - PlayerController: 存在, LivesContainer: null, LifePrefab: null",
    };
    EXPECT_EQ(Lines(rt::LogLevel::Warning), afterFirstTry);
    EXPECT_TRUE(Lines(rt::LogLevel::Error).empty());
    // Now 0.7 seconds in: the retry has failed too, and this is reported once as an error, not as
    // another warning.
    driver.StepSeconds(0.5f);
    EXPECT_EQ(Lines(rt::LogLevel::Error), std::set<std::string>{"UIManager: 重试后仍无法更新生命显示"});
}

TEST_F(HudLookupTest, WithoutAPlayerTheLivesRowIsSkipped) {
    Scene s;
    s.player = false;
    // The templates and the container are supplied, so the missing player is the one cause left
    // for a warning.
    s.templates = true;
    s.canvas = [](rt::SceneObject& c) { Child(c, "LivesContainer"); };
    Load(s);
    EXPECT_TRUE(driver.log().Contains("UIManager: 重新查找PlayerController: 未找到"));
    EXPECT_EQ(Lines(rt::LogLevel::Warning),
              (std::set<std::string>{kUnknownScene,
                                     "InitializeLivesDisplay: playerController为null，可能不在游戏场景中"}));
    // The same 0.7 seconds as above, so the delayed update and its retry have both had their turn
    // before the row is found empty.
    driver.StepSeconds(0.7f);
    EXPECT_TRUE(driver.log().Contains(
        "UIManager: 延迟更新后组件状态 - PlayerController: null, LivesContainer: 存在, LifePrefab: 存在"));
    EXPECT_EQ(ui->livesContainer->childCount(), 0u);
}

TEST_F(HudLookupTest, CanvasesAreSearchedFirstHiddenPartsIncluded) {
    Scene s;
    s.templates = true;
    s.canvas = [](rt::SceneObject& c) {
        auto& panel = Child(c, "ResultPanel");
        Label(panel, "ScoreText2"); // shown only at the end of a level
        // Neither lives row has the exact name, so both can be found by part of it alone; this one
        // is hidden along with its panel.
        Child(panel, "MyLivesRow");
        panel.SetActive(false);
        Child(c, "HeartLifeBox");
        // The name goes on after the part searched for, so the slider too is found by a partial
        // match.
        Child(c, "LevelProgressSliderFrame").AddComponent<rt::Slider>();
    };
    s.outside = [](rt::Scene& scene) {
        rt::RectTransform::On(scene.CreateObject("ScoreText")).object().AddComponent<rt::TextLabel>();
        // Right name and right component, but hidden and outside the canvas: the case the lookup
        // must leave alone.
        auto& hidden = scene.CreateObject("LevelText");
        hidden.AddComponent<rt::TextLabel>();
        hidden.SetActive(false);
    };
    Load(s);
    ASSERT_TRUE(ui->scoreText2);
    EXPECT_EQ(ui->scoreText2->object().name(), "ScoreText2");
    ASSERT_TRUE(ui->scoreText) << "outside every canvas: the active object of that name";
    // No parent means it is the object outside. ScoreText2 in the panel contains the same name and
    // must not be taken for it.
    EXPECT_EQ(ui->scoreText->object().parent(), nullptr);
    EXPECT_FALSE(ui->levelText) << "outside the canvases only active objects count";
    ASSERT_TRUE(ui->livesContainer);
    EXPECT_EQ(ui->livesContainer->name(), "MyLivesRow") << "\"Lives\" is tried before \"Life\"";
    ASSERT_TRUE(ui->progressSlider);
    EXPECT_EQ(ui->progressSlider->object().name(), "LevelProgressSliderFrame");
}

TEST_F(HudLookupTest, ALoadOfAScreenThatIsNoLevelHidesWhatTheHudHolds) {
    Scene s;
    s.templates = true;
    s.canvas = [](rt::SceneObject& c) {
        c.KeepAcrossLoads(); // a HUD that outlives the level, so there is something to hide
        Child(c, "ScorePanel");
        Child(c, "LivesContainer");
        Child(c, "SatietySlider").AddComponent<rt::Slider>();
        Label(c, "SatietyText");
        Child(c, "LevelProgressSlider").AddComponent<rt::Slider>();
        Label(c, "LevelText");
        Label(c, "GameTimeText");
    };
    Load(s);
    // Assigned by hand, while the other parts are found by the HUD itself.
    ui->scorePanel = driver.scene().FindObject("ScorePanel");
    // Fatal, because the fields are dereferenced below to reach their objects.
    ASSERT_TRUE(ui->scorePanel && ui->livesContainer && ui->satietySlider && ui->satietyText &&
                ui->progressSlider && ui->levelText);
    // An empty scene whose name is no level's. It brings no parts of its own, so what is checked
    // afterwards is the kept canvas.
    rt::SceneManager::Instance().Register("TSelect", [](rt::Scene&) {});
    driver.Load("TSelect");
    const std::vector<rt::SceneObject*> hidden = {ui->scorePanel.get(),          ui->livesContainer.get(),
                                                  &ui->satietySlider->object(),  &ui->satietyText->object(),
                                                  &ui->progressSlider->object(), &ui->levelText->object()};
    // activeSelf looks at the object's own switch, so each part must have been hidden itself and
    // not merely through a parent.
    for (rt::SceneObject* o : hidden)
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(ui->gameTimeText->object().activeSelf()) << "the clock is not a game element";
    EXPECT_TRUE(driver.log().Contains("UIManager: 游戏相关UI已隐藏"));
    EXPECT_TRUE(driver.log().Contains("UIManager: 非游戏场景，隐藏游戏相关UI"));
}

} // namespace
