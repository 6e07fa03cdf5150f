// The level-select buttons over the settings store: unlocks, looks, presses.
#include "Script/LevelControl/LevelButton.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/SceneTransitionManager.h"

#include <gtest/gtest.h>

namespace {

using game::LevelButton;
using game::LevelButtonManager;

// Step handed to every host.Frame call in this fixture, so Frames(10) advances the clock input by
// 0.2 and Frames(70) by a further 1.4; the fade test depends on those totals.
constexpr float kFrame = 0.02f;

// Host and log capture are members, so each test starts with its own scene and an empty log. The
// settings store and the scene manager are singletons shared by the whole process, which is why
// SetUp and TearDown deal with the store explicitly.
class LevelButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Completion keys left behind by another test would change which levels count as unlocked,
        // so the store is switched before anything reads it.
        rt::SettingsStore::Instance().CloseInMemory();
        // These names are the loadable targets. MainScene is not among them, and the
        // missing-target test relies on that.
        for (const char* name : {"1-1", "1-2", "1-3"})
            rt::SceneManager::Instance().Register(name, [](rt::Scene& s) { s.CreateObject("Loaded"); });
        lockSprite = rt::Sprite::Whole(rt::Texture::Create(8, 8, rt::Color::White()));
    }
    void TearDown() override { rt::SettingsStore::Instance().CloseInMemory(); }

    // The lock picture is assigned after AddComponent but before the first frame, and callers may
    // still change fields in that gap, as the test without a lock picture and the one with a
    // configured list do.
    LevelButtonManager& MakeManager() {
        auto& m = host.scene().CreateObject("LevelSelectSystems").AddComponent<LevelButtonManager>();
        m.lockIconSprite = lockSprite;
        return m;
    }
    // Built as the level-select screen builds its buttons: image and control on the
    // object, a label and a lock picture below it.
    LevelButton& MakeButton(int level, const std::string& target) {
        // The target name makes the object name unique, for example LevelButton_1-2, and the add
        // and remove log checks look for exactly that name.
        auto& o = host.scene().CreateObject("LevelButton_" + target);
        o.AddComponent<rt::Image>();
        o.AddComponent<rt::Button>();
        host.scene().CreateObject("Label", &o).AddComponent<rt::TextLabel>().text = target;
        auto& lock = host.scene().CreateObject("Lock", &o).AddComponent<rt::Image>();
        auto& button = o.AddComponent<LevelButton>();
        // These fields must be filled in before the first frame, because initialisation runs then
        // and reads them: its log line already names level 2 for a button built with level 2.
        button.levelNumber = level;
        button.targetSceneName = target;
        button.lockIconImage = &lock;
        return button;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(kFrame);
    }
    static void Set(const std::string& key, int value) { rt::SettingsStore::Instance().SetInt(key, value); }
    static bool Interactable(LevelButton& b) { return b.GetComponent<rt::Button>()->interactable; }
    // FindChild is dereferenced without a check, so this and LabelShown work only for buttons that
    // came from MakeButton, which gives them children with these exact names.
    static bool LockShown(LevelButton& b) { return b.object().FindChild("Lock")->activeSelf(); }
    static bool LabelShown(LevelButton& b) { return b.object().FindChild("Label")->activeSelf(); }
    static rt::Color Tint(LevelButton& b) { return b.GetComponent<rt::Image>()->color; }

    rt::LogCapture log;
    rt::Host host;
    std::shared_ptr<rt::Sprite> lockSprite;
};

// Level n is open when n is at most 1 or when the key for n-1 holds exactly 1. In the row with
// levels 1 and 3 won, level 4 is open through key 3, while level 3 reads as completed although it
// is itself locked, because completion looks at a level's own key and unlocking at the previous
// one.
TEST_F(LevelButtonTest, UnlockAndCompletionFollowThePreviousLevelsKey) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        std::vector<bool> unlocked;      // levels 0, 1, 2, 3, 4
        std::vector<const char*> status; // levels 1, 2, 3
    } cases[] = {
        {"empty store", {}, {true, true, false, false, false}, {"已解锁", "已锁定", "已锁定"}},
        {"level 1 won",
         {{"LevelCompleted_1", 1}},
         {true, true, true, false, false},
         {"已完成", "已解锁", "已锁定"}},
        {"level 3 won, 2 not",
         {{"LevelCompleted_1", 1}, {"LevelCompleted_3", 1}},
         {true, true, true, false, true},
         {"已完成", "已解锁", "已完成"}},
        {"only 1 counts",
         {{"LevelCompleted_1", 2}},
         {true, true, false, false, false},
         {"已解锁", "已锁定", "已锁定"}},
    };
    LevelButtonManager& m = MakeManager();
    for (const auto& c : cases) {
        // One manager serves all rows, so its answers have to follow the store at the time of each
        // call. Clearing first keeps a row's keys from leaking into the next.
        rt::SettingsStore::Instance().DeleteAll();
        for (const auto& [key, value] : c.keys)
            Set(key, value);
        for (int level = 0; level <= 4; ++level)
            EXPECT_EQ(m.IsLevelUnlocked(level), c.unlocked[level]) << c.what << ", level " << level;
        // The status list starts at level 1, hence the index level - 1, whereas the unlocked list
        // starts at level 0 and is indexed directly.
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(m.GetLevelStatusDescription(level), c.status[level - 1])
                << c.what << ", level " << level;
    }
    EXPECT_TRUE(m.IsLevelUnlocked(-5));
    // The log is never cleared in this test, so these lines come from earlier rows. Level 3 is
    // completed only in the row that sets its key.
    EXPECT_TRUE(log.Contains("LevelButtonManager: 关卡 2 解锁状态检查 - 前一关完成: True"));
    EXPECT_TRUE(log.Contains("LevelButtonManager: 关卡 3 完成状态: True"));
    rt::SettingsStore::Instance().DeleteAll();
    // With only level 1 won, level 2 is the open sample and level 3 the locked one for the look
    // queries below.
    Set("LevelCompleted_1", 1);
    EXPECT_EQ(m.GetButtonColor(2), m.normalColor);
    EXPECT_EQ(m.GetButtonColor(3), m.darkenedColor);
    EXPECT_EQ(m.GetLockIconSprite(3), lockSprite);
    EXPECT_EQ(m.GetLockIconSprite(2), nullptr);
    EXPECT_TRUE(m.ShouldShowLockIcon(3));
    // MakeManager supplies a lock sprite but no button sprites, so there is nothing to return here
    // even for a locked level.
    EXPECT_EQ(m.GetButtonSprite(3), nullptr);
}

TEST_F(LevelButtonTest, LockedButtonsAreDarkenedLockedAndUnlabelled) {
    MakeManager();
    LevelButton& one = MakeButton(1, "1-1");
    LevelButton& two = MakeButton(2, "1-2");
    // One frame is enough for the manager to find both buttons and apply their looks.
    Frames(1);
    EXPECT_TRUE(log.Contains("LevelButtonManager: 找到 2 个关卡按钮"));
    EXPECT_TRUE(log.Contains("LevelButton: 初始化关卡 2 按钮"));
    EXPECT_TRUE(Interactable(one));
    EXPECT_EQ(Tint(one), rt::Color(1, 1, 1, 1));
    EXPECT_FALSE(LockShown(one));
    // An open level has its lock picture cleared as well as hidden, so the lock sprite appears
    // only on locked buttons.
    EXPECT_EQ(one.object().FindChild("Lock")->GetComponent<rt::Image>()->sprite, nullptr);
    EXPECT_TRUE(LabelShown(one));

    EXPECT_FALSE(Interactable(two));
    EXPECT_EQ(Tint(two), rt::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(LockShown(two));
    EXPECT_EQ(two.object().FindChild("Lock")->GetComponent<rt::Image>()->sprite, lockSprite);
    EXPECT_FALSE(LabelShown(two));
    EXPECT_TRUE(log.Contains(
        "LevelButton: 关卡 2 状态更新 - 解锁: False, 完成: False, 锁图标显示: True, 文字显示: False"));
}

TEST_F(LevelButtonTest, WithoutALockPictureALockedButtonShowsNoLock) {
    // The missing sprite affects just the lock object. The button is still disabled, darkened and
    // stripped of its label, so the level does not look open.
    MakeManager().lockIconSprite = nullptr;
    LevelButton& two = MakeButton(2, "1-2");
    Frames(1);
    EXPECT_FALSE(LockShown(two));
    EXPECT_FALSE(Interactable(two));
    EXPECT_FALSE(LabelShown(two));
    EXPECT_EQ(Tint(two), rt::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(LevelButtonTest, ALockedButtonRefusesPresses) {
    MakeManager();
    LevelButton& two = MakeButton(2, "1-2");
    Frames(1);
    // There are two barriers. The control drops the click because it is not interactable, so the
    // handler never logs a press; calling the handler directly below gets past the control and
    // reaches its own unlock check.
    two.GetComponent<rt::Button>()->Click();
    EXPECT_FALSE(log.Contains("LevelButton: 关卡 2 按钮被点击")) << "the control is not interactable";
    two.OnButtonClick();
    EXPECT_TRUE(log.Contains("LevelButton: 关卡 2 未解锁，无法进入"));
    // A load takes effect in a later frame, so frames must pass before the scene name can show
    // that none was requested.
    Frames(2);
    EXPECT_NE(rt::ActiveSceneName(), "1-2");
}

TEST_F(LevelButtonTest, CompletingALevelUnlocksTheNextButtonAtOnce) {
    LevelButtonManager& m = MakeManager();
    MakeButton(1, "1-1");
    LevelButton& two = MakeButton(2, "1-2");
    LevelButton& three = MakeButton(3, "1-3");
    Frames(1);
    // No frame runs between this call and the checks, so the manager has to refresh its buttons
    // within the call itself. Level 3 stays locked because key 2 is still unset.
    m.MarkLevelCompleted(1);
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("LevelCompleted_1", 0), 1);
    EXPECT_TRUE(log.Contains("LevelButtonManager: 关卡 1 已标记为完成！"));
    EXPECT_TRUE(Interactable(two));
    EXPECT_TRUE(LabelShown(two));
    EXPECT_FALSE(LockShown(two));
    EXPECT_FALSE(Interactable(three));

    // Clearing everything locks it again and takes every other setting with it.
    Set("HasSeenTutorial", 1);
    rt::SettingsStore::Instance().SetFloat("BGMVolume", 0.4f);
    m.ResetAllProgress();
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("HasSeenTutorial"));
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("BGMVolume"));
    EXPECT_TRUE(log.Contains("LevelButtonManager: 所有关卡进度已重置！"));
    EXPECT_FALSE(Interactable(two));
    EXPECT_TRUE(LockShown(two));
}

TEST_F(LevelButtonTest, APressFadesOutThenLoadsTheTargetScene) {
    MakeManager();
    LevelButton& one = MakeButton(1, "1-1");
    // With a transition manager in the scene the press goes through a fade; without one the load
    // happens directly, as the test without a manager shows.
    host.scene().CreateObject("Fades").AddComponent<game::SceneTransitionManager>();
    Frames(1);
    one.GetComponent<rt::Button>()->Click();
    EXPECT_TRUE(log.Contains("LevelButton: 加载关卡 1 场景 1-1"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the fade-out runs";
    // After 10 frames, 0.2 in total, the fade is still running; after 80 frames, 1.6 in total, the
    // scene has changed. The fade must advance on unscaled time, since the time scale is 0
    // throughout the fade-out.
    Frames(10);
    EXPECT_NE(rt::ActiveSceneName(), "1-1") << "the load waits for the fade";
    Frames(70);
    EXPECT_EQ(rt::ActiveSceneName(), "1-1");
}

// A target that does not exist must not fade the screen to black and stay there.
TEST_F(LevelButtonTest, AMissingOrUnnamedTargetSceneIsReportedAndNothingFades) {
    MakeManager();
    LevelButton& one = MakeButton(1, "MainScene");
    auto& fades = host.scene().CreateObject("Fades").AddComponent<game::SceneTransitionManager>();
    Frames(1);
    one.OnButtonClick();
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Error, "LevelButton: 关卡 1 的目标场景 MainScene 不存在，留在当前场景"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    // A fade started by mistake would have raised the mask alpha above 0 within these frames.
    Frames(5);
    EXPECT_EQ(fades.maskAlpha(), 0.0f);

    one.SetTargetSceneName("");
    // Switching off debug output must not hide the error about the empty name.
    one.showDebugInfo = false;
    one.OnButtonClick();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "LevelButton: 关卡 1 的目标场景名称未设置！"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(LevelButtonTest, AButtonWithoutAManagerKeepsItsLookAndLoadsAnyway) {
    LevelButton& two = MakeButton(2, "1-2");
    Frames(1);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "LevelButton: 关卡 2 按钮没有管理器引用"));
    EXPECT_TRUE(Interactable(two)) << "no look applied";
    // Level 1 has not been won, yet the press loads level 2: the unlock check belongs to the
    // manager, and without one it is skipped.
    two.OnButtonClick();
    Frames(1);
    EXPECT_EQ(rt::ActiveSceneName(), "1-2") << "no fade in this scene: at once";
}

TEST_F(LevelButtonTest, AConfiguredListAdoptsNoOtherButtons) {
    LevelButtonManager& m = MakeManager();
    LevelButton& one = MakeButton(1, "1-1");
    LevelButton& two = MakeButton(2, "1-2");
    // A list filled before the first frame replaces the search of the scene, so the second button
    // is left without a manager until it is added by hand.
    m.levelButtons = {rt::Ref<LevelButton>(&one)};
    Frames(1);
    EXPECT_EQ(one.GetManager(), &m);
    EXPECT_EQ(two.GetManager(), nullptr);
    m.AddLevelButton(&two);
    // Adding a button twice, or adding null, changes nothing and logs nothing: the size stays 2
    // and the add line appears once.
    m.AddLevelButton(&two);
    m.AddLevelButton(nullptr);
    EXPECT_EQ(m.levelButtons.size(), 2u);
    EXPECT_EQ(log.Count("LevelButtonManager: 已添加关卡按钮 LevelButton_1-2"), 1);
    m.RemoveLevelButton(&one);
    EXPECT_EQ(m.levelButtons.size(), 1u);
    EXPECT_TRUE(log.Contains("LevelButtonManager: 已移除关卡按钮 LevelButton_1-1"));
    EXPECT_EQ(one.GetManager(), &m) << "a removed button keeps its manager";
}

} // namespace
