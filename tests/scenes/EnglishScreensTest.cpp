// Every screen a player meets, in English: the menu, the level select with its
// dialogs, the settings, each level with its first-run tutorial, HUD, panels,
// events and their tips, and the finale. A text still drawn with Chinese in it
// fails, named with the object that shows it. The game's own texts (what tests
// and logs read) stay Chinese.
#include "Content/EnglishText.h"
#include "Content/GameOptions.h"
#include "Content/Replay/GameVersion.h"
#include "Content/Replay/ReplayCodec.h"
#include "Content/Replay/ReplaySession.h"
#include "Content/Replay/ReplayStore.h"
#include "Content/Scenes/LevelPlans.h"
#include "Content/Scenes/RecordsPanelBuilder.h"
#include "Content/TutorialCatalog.h"
#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Text/TextLayout.h"
#include "Runtime/UI/TextLabel.h"
#include "Runtime/UI/TextTranslator.h"
#include "Runtime/UI/UISystem.h"
#include "Script/GamepadHints.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LockedLevelTap.h"
#include "Script/LevelControl/RecordNotice.h"
#include "Script/Player/ControlModeKeeper.h"
#include "Script/Shared/EventCatalog.h"
#include "Script/Shared/PlayerFish.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void ShownLabels(rt::SceneObject& o, std::vector<rt::TextLabel*>& out) {
    if (!o.activeInHierarchy())
        return;
    if (auto* l = o.GetComponent<rt::TextLabel>(); l && l->enabled())
        out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        ShownLabels(o.child(i), out);
}

void ExpectEnglish(const std::string& text, const std::string& where) {
    EXPECT_FALSE(game::EnglishText::HoldsChinese(rt::TextTranslator::Translate(text)))
        << where << ": \"" << text << "\" shows as \"" << rt::TextTranslator::Translate(text) << "\"";
}

struct Size {
    int w, h;
};

// The language row names Chinese in its own words, whatever the screen's language.
const std::string kOwnName = "中文";

class EnglishScreens : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory(); // a first run
        game::GameOptions::SetLanguage(game::Language::English);
        game::GameOptions::SetForgiving(true);                   // no game over before every screen was seen
        game::ControlSettings::Set(game::ControlMode::Joystick); // the touch controls shown
        game::GameContent::Register({.testMode = true});         // the digit keys start the events
    }
    void TearDown() override {
        driver.reset();
        game::ControlModeKeeper::chosenPointer().reset(); // M was pressed
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
        game::GameContent::Register(); // back to Chinese, as the store now says
    }
    void Start(const std::string& scene) {
        driver.emplace(rt::HeadlessOptions{.screenWidth = size.w, .screenHeight = size.h});
        ASSERT_TRUE(driver->Load(scene));
        driver->StepSeconds(1);
    }
    // Every label shown now draws no Chinese, and its lines fit its box.
    void Check(const std::string& screen) {
        driver->Step(1);
        std::vector<rt::TextLabel*> labels;
        for (const auto& root : driver->scene().roots())
            ShownLabels(*root, labels);
        ASSERT_FALSE(labels.empty()) << screen;
        for (rt::TextLabel* l : labels) {
            EXPECT_FALSE(game::EnglishText::HoldsChinese(l->shownText()) && l->shownText() != kOwnName)
                << screen << ": " << l->object().name() << " shows \"" << l->shownText() << "\"";
            // Measured as drawn, at the screen's pixel size: small Latin type rounds
            // wider than its size in canvas units says.
            const float ppu = l->object().GetComponentInParent<rt::Canvas>()->rootCanvas().scaleFactor();
            rt::TextStyle style = l->StyleAt(ppu);
            style.horizontalOverflow = rt::HorizontalOverflow::Overflow;
            const rt::Vec2 lines =
                rt::TextLayout::Measure(rt::UISystem::Get().fonts(), l->shownText(), style);
            const rt::Rect box = l->GetComponent<rt::RectTransform>()->rect();
            const bool oneLine = l->shownText().find('\n') == std::string::npos;
            // A line as much as a pixel wider than the box wraps, and the part wrapped
            // away is cut off.
            EXPECT_TRUE(lines.x <= box.width * ppu + 0.01f &&
                        (oneLine || lines.y <= box.height * ppu + 0.01f))
                << screen << ": " << l->object().name() << " \"" << l->shownText() << "\" takes " << lines.x
                << " x " << lines.y << " px of " << box.width * ppu << " x " << box.height * ppu;
        }
        // The controller's line, as it reads while a pad is in use.
        for (auto* hints : driver->scene().FindAll<game::GamepadHints>())
            for (const auto* list : {&hints->hints, &hints->pausedHints})
                ExpectEnglish(game::GamepadHints::Line(*list, rt::GamepadStyle::Xbox), screen + " pad hints");
    }
    void Press(const std::string& name) { scenetest::Press(*driver, name); }
    rt::SceneObject& Find(const std::string& name) { return scenetest::FindAnywhere(*driver, name); }
    Size size{1280, 720};
    std::optional<rt::HeadlessDriver> driver;
};

// The sizes the layout tests use: phones and desktops, sideways and upright.
const Size kSizes[] = {{2400, 1080}, {1920, 1080}, {1280, 720}, {800, 600},
                       {1080, 2400}, {720, 1280},  {480, 854}};

std::string SizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

class EnglishMenus : public EnglishScreens, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        size = GetParam();
        EnglishScreens::SetUp();
    }
};

TEST_P(EnglishMenus, MenuLevelSelectAndSettings) {
    Start("Menu");
    Check("menu");
    Press("SettingsButton");
    Check("menu settings");
    Press("MoreOptionsButton");
    Check("menu settings, more options");

    Start("LevelSelect");
    Check("level select");
    Press("ForgivingToggle");
    Check("level select, forgiving");
    driver->scene().FindAll<game::LockedLevelTap>().back()->Tap(); // the last level's
    Check("level select, a locked level tapped");
    Press("RecordsButton");
    Check("records panel");
    Press("RecordsCloseButton");
    Press("ResetProgressButton");
    Check("clear-data dialog");
    Press("ResetConfirmButton");
    Check("level select, all data cleared"); // but the language chosen
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt(game::GameOptions::kLanguageKey, 0), 1);

    // A game under way, then a finished one.
    rt::SettingsStore::Instance().SetInt("LevelCompleted_1", 1);
    Start("Menu");
    Check("menu, level 2 next");
    for (const char* key : {"LevelCompleted_2", "LevelCompleted_3"})
        rt::SettingsStore::Instance().SetInt(key, 1);
    Start("Menu");
    Check("menu, game finished");
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnglishMenus, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return SizeName(info.param); });

// A level from its first run: the tutorial's pages, the HUD, every event with its
// tip, the pause panel and its settings, level complete (the finale in the belly)
// and game over.
struct LevelOnScreen {
    const char* scene;
    Size size;
    bool largeText = false;
};

class EnglishLevel : public EnglishScreens, public ::testing::WithParamInterface<LevelOnScreen> {
protected:
    void SetUp() override {
        size = GetParam().size;
        EnglishScreens::SetUp();
        game::GameOptions::SetLargeHudText(GetParam().largeText);
    }
};

std::vector<LevelOnScreen> LevelsOnScreens() {
    std::vector<LevelOnScreen> all;
    for (const char* scene : {"1-1", "1-2", "1-3", "1-3-Fish Belly"})
        for (Size s : kSizes)
            all.push_back({scene, s});
    for (Size s : {Size{1280, 720}, Size{480, 854}, Size{2400, 1080}})
        all.push_back({"1-1", s, true}); // the HUD's larger text
    return all;
}

TEST_P(EnglishLevel, EveryScreenOfTheLevel) {
    Start(GetParam().scene);
    for (int page = 1; page <= 3; ++page) {
        Check("tutorial page " + std::to_string(page));
        Press("TutorialNextButton");
    }
    Check("tutorial page 4");
    Press("TutorialStartButton");
    ASSERT_TRUE(driver->StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
    Check("play");
    driver->StepSeconds(6); // the first general tip
    Check("play, a tip");
    scenetest::Tap(*driver, rt::Key::Space);

    for (rt::Key key :
         {rt::Key::Alpha1, rt::Key::Alpha2, rt::Key::Alpha3, rt::Key::Alpha4, rt::Key::Alpha5,
          rt::Key::Alpha6, rt::Key::Alpha7, rt::Key::Alpha8, rt::Key::Alpha9, rt::Key::Alpha0}) {
        scenetest::Tap(*driver, key);
        driver->StepSeconds(0.5f); // "Ready..." and the tip
        Check("event " + std::string(rt::ToString(key)) + " ready");
        driver->StepSeconds(2);
        Check("event " + std::string(rt::ToString(key)) + " running");
        scenetest::Tap(*driver, rt::Key::Space); // the tip closed
    }

    scenetest::Tap(*driver, rt::Key::Escape);
    Check("pause panel");
    Press("PauseSettingsButton");
    Check("settings from the pause panel");
    Press("MoreOptionsButton");
    Check("more options from the pause panel");
    Press("MoreOptionsPageBackButton");
    Press("SettingsCloseButton");
    scenetest::Tap(*driver, rt::Key::Escape);

    rt::FindFirst<game::LevelCompletionManager>()->CompleteLevel();
    driver->StepSeconds(1);
    Check("level complete");

    Start(GetParam().scene);
    rt::FindFirst<game::GameManager>()->GameOver();
    driver->StepSeconds(1);
    Check("game over");
}

INSTANTIATE_TEST_SUITE_P(Levels, EnglishLevel, ::testing::ValuesIn(LevelsOnScreens()), [](const auto& info) {
    std::string name = std::string(info.param.scene) + "_" + SizeName(info.param.size) +
                       (info.param.largeText ? "_LargeText" : "");
    for (char& c : name)
        if (c == '-' || c == ' ')
            c = '_';
    return name;
});

// Steering by pointer and keys: the pause panel names it, M announces the change,
// and a tip says which key closes it.
TEST_F(EnglishScreens, TheControlModeNoticeAndTheKeyThatClosesATip) {
    game::ControlSettings::Set(game::ControlMode::Pointer);
    scenetest::SeeFirstRunTutorial();
    Start("1-1");
    ASSERT_TRUE(driver->StepUntil([&] { return scenetest::Visible(*driver, "TutorialCloseHint"); }, 900));
    Check("a tip");
    scenetest::Tap(*driver, rt::Key::M);
    driver->StepSeconds(0.3f);
    Check("M pressed");
    scenetest::Tap(*driver, rt::Key::Escape);
    Check("pause panel, keyboard");
}

// A kept replay: its button on the level select, then playing, paused and ended
// with its bar over the level; and what a replay that cannot be played says.
TEST_P(EnglishMenus, AReplayAndWhatARefusedOneSays) {
    const auto folder = scenetest::OpenDataFolder("english-replay");
    game::GameOptions::SetLanguage(game::Language::English);
    game::GameOptions::SetKeepReplays(true);
    scenetest::SeeFirstRunTutorial();
    game::Replay replay;
    replay.gameVersion = game::GameVersion::Fingerprint();
    replay.scene = "1-1";
    replay.levelNumber = 1;
    replay.screenWidth = size.w;
    replay.screenHeight = size.h;
    replay.frames.assign(240, {1.0f / 60, {}});
    std::filesystem::create_directories(game::ReplayStore::Folder());
    std::string error;
    ASSERT_TRUE(rt::WriteWholeFile(game::ReplayStore::PathFor(1), game::ReplayCodec::Encode(replay), error))
        << error;

    game::ReplaySession& session = game::ReplaySession::Instance();
    session.Reset();
    Start("LevelSelect");
    Check("level select, a replay kept");
    Press("ReplayButton_1-1");
    ASSERT_TRUE(session.playing());
    const auto frame = [&] {
        session.BeforeFrame();
        driver->host().Frame(1.0f / 60);
        session.AfterFrame();
    };
    for (int i = 0; i < 90; ++i)
        frame();
    ASSERT_EQ(rt::ActiveSceneName(), "1-1");
    ASSERT_TRUE(scenetest::Visible(*driver, "ReplayTitle"));
    Check("a replay playing");
    session.TogglePause();
    frame();
    Check("a replay paused");
    session.TogglePause();
    for (int i = 0; i < 600 && !session.finished(); ++i)
        frame();
    ASSERT_TRUE(session.finished());
    Check("a replay ended");
    session.Reset();
    driver.reset();
    scenetest::CloseDataFolder(folder);

    game::ReplayCodec::Result other, none, damaged;
    other.otherVersion = true;
    none.error = "none";
    damaged.error = "damaged";
    for (const game::ReplayCodec::Result* result : {&other, &none, &damaged})
        ExpectEnglish(game::ReplaySession::Message(*result), "replay refused");
}

// What only some runs show: every event's name, every tip, every level's title,
// every way to lose the last life.
TEST_F(EnglishScreens, EveryNameTipAndCauseHasItsEnglish) {
    for (const auto& [type, effect] : game::EventCatalog::Instance().effects())
        ExpectEnglish(effect->look.displayName, "event name");
    for (const auto& tip : game::TutorialCatalog::Collection()->ToTutorialConfigs()) {
        ExpectEnglish(tip->content->title, tip->tutorialId);
        ExpectEnglish(tip->content->description, tip->tutorialId);
    }
    for (const auto& plan : game::LevelPlans::All())
        ExpectEnglish(plan.title, plan.sceneName);
    for (auto cause :
         {game::LifeLossCause::Fish, game::LifeLossCause::Torpedo, game::LifeLossCause::BullyFish})
        ExpectEnglish(game::GameManager::GameOverText(cause), "game over");
}

// The settings' language row changes the screen at once; only the screen: the label
// keeps the game's own text.
TEST_F(EnglishScreens, TheLanguageRowShowsTheChoiceAtOnceAndKeepsTheGamesOwnText) {
    Start("Menu");
    auto* play = Find("PlayButtonLabel").GetComponent<rt::TextLabel>();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->text, "开始游戏");
    EXPECT_EQ(play->shownText(), "Start Game");
    Press("SettingsButton");
    Press("MoreOptionsButton");
    Press("LanguageChoice0");
    EXPECT_EQ(play->shownText(), "开始游戏");
    EXPECT_EQ(play->text, "开始游戏");
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt(game::GameOptions::kLanguageKey, -1), 0);
    Press("LanguageChoice1");
    EXPECT_EQ(play->shownText(), "Start Game");
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt(game::GameOptions::kLanguageKey, -1), 1);
}

} // namespace
