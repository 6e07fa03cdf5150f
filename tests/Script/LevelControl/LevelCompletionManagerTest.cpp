/*
 * Takes a level 3 completion manager through completing, resetting and hiding its panel, and
 * checks the record it leaves on disk. Completing sets a flag, shows the panel, stops time unless
 * told otherwise, and stores 1 under the prefix plus the level number. The flag blocks a second
 * completion until a reset clears it. Tests run one frame first so that initialisation is done,
 * then read the key through a reopened store, so only saved values count.
 */
#include "../PlayField.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Completion with the settings store on disk, so that "saved" means saved.
class LevelCompletionManagerTest : public gametest::PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process share it, so it is emptied before the store opens.
        folder = fs::temp_directory_path() / ("fishgame-completion-" + std::to_string(getpid()));
        fs::remove_all(folder);
        rt::SettingsStore::Instance().Open(folder.string());
        panel = &host.scene().CreateObject("LevelCompletePanel");
        // Hidden from the start, so that finding it active later proves that completion showed it.
        panel->SetActive(false);
        completion = &host.scene().CreateObject("GameSystems").AddComponent<game::LevelCompletionManager>();
        completion->currentLevelNumber = 3;
        completion->levelCompletePanel = panel;
    }
    void TearDown() override {
        // The folder is deleted last, so it still exists while the base class tears down.
        PlayField::TearDown();
        fs::remove_all(folder);
    }
    // What the file holds: the store read back from disk.
    int Stored(const std::string& key) {
        auto& settings = rt::SettingsStore::Instance();
        // Opening the folder again reloads the file, so a value that was set but not saved would
        // read as 0. This also changes the shared store: later direct queries in the same test see
        // the reloaded content.
        settings.Open(folder.string());
        return settings.GetInt(key, 0);
    }

    fs::path folder;
    rt::SceneObject* panel = nullptr;
    game::LevelCompletionManager* completion = nullptr;
};

TEST_F(LevelCompletionManagerTest, CompletingRecordsTheLevelOnceSavedAtOnce) {
    Frames(1);
    EXPECT_TRUE(log.Contains("LevelCompletionManager: 初始化关卡 3 完成管理器"));
    completion->CompleteLevel();
    EXPECT_TRUE(completion->levelCompleted);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(Stored("LevelCompleted_3"), 1);
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("LevelCompleted_4"))
        << "the next level unlocks by this key";
    // Level 4 appears only in the log. It needs no key of its own, because it is open as soon as
    // LevelCompleted_3 holds 1.
    EXPECT_TRUE(log.Contains("LevelCompletionManager: 自动解锁下一关 4"));

    completion->CompleteLevel();
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Warning, "LevelCompletionManager: 关卡 3 已经完成，防止重复调用"));
    EXPECT_EQ(log.Count("LevelCompletionManager: 关卡 3 已标记为完成！"), 1);

    completion->ResetLevelCompletion();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    // Removes the first record, so the 1 read below can only have been written by the second
    // completion.
    rt::SettingsStore::Instance().DeleteAll();
    completion->CompleteLevel();
    EXPECT_EQ(Stored("LevelCompleted_3"), 1) << "after a reset the level completes again";
    EXPECT_EQ(log.Count("LevelCompletionManager: 关卡 3 已标记为完成！"), 2);
}

TEST_F(LevelCompletionManagerTest, OptionsPrefixAndTheLevelSelectScreen) {
    auto& buttons = host.scene().CreateObject("LevelSelect").AddComponent<game::LevelButtonManager>();
    // Both managers build their keys from their own prefix and must agree: completion writes
    // Won_3, and the button manager reads Won_3 to open level 4.
    buttons.levelDataPrefix = "Won_";
    completion->levelDataPrefix = "Won_";
    completion->pauseGameOnComplete = false;
    completion->resumeGameOnHide = false;
    Frames(1);
    completion->CompleteLevel();
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    // This line is the button manager's own, which shows that completion reaches it when one is in
    // the scene.
    EXPECT_TRUE(log.Contains("LevelButtonManager: 关卡 3 已标记为完成！"));
    EXPECT_TRUE(buttons.IsLevelUnlocked(4));
    EXPECT_EQ(Stored("Won_3"), 1);
    // Completing left time running here, so it is stopped by hand; otherwise hiding the panel
    // would have no pause to leave alone.
    rt::Time::SetTimeScale(0);
    completion->HideLevelCompleteUI();
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "hiding does not resume when told not to";
}

TEST_F(LevelCompletionManagerTest, SilentWithoutDebugInfo) {
    completion->showDebugInfo = false;
    Frames(1);
    completion->CompleteLevel();
    // The repeat would normally log a warning, and the query below a status line, so these calls
    // cover more than the plain completion message.
    completion->CompleteLevel();
    completion->ResetLevelCompletion();
    completion->IsLevelCompleted(3);
    for (const rt::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("LevelCompletionManager"), std::string::npos) << line.text;
    EXPECT_EQ(Stored("LevelCompleted_3"), 1) << "silent, but it still records";
}

TEST_F(LevelCompletionManagerTest, CompletionIsReadPerLevelAndTheTargetCanMove) {
    auto& label = host.scene().CreateObject("TargetScoreText").AddComponent<rt::TextLabel>();
    completion->targetScoreText = &label;
    Frames(1);
    completion->CompleteLevel();
    struct Row {
        int level;
        bool completed;
    };
    // Only key 3 has been written. Levels 2, 4 and 0 have no key and read as not completed, and
    // each query logs its answer either way.
    for (const Row& r : {Row{3, true}, Row{2, false}, Row{4, false}, Row{0, false}}) {
        EXPECT_EQ(completion->IsLevelCompleted(r.level), r.completed) << r.level;
        EXPECT_TRUE(
            log.Contains(rt::Format("LevelCompletionManager: 关卡 {0} 完成状态: {1}", r.level, r.completed)));
    }
    rt::SettingsStore::Instance().SetInt("LevelCompleted_2", 2);
    EXPECT_FALSE(completion->IsLevelCompleted(2)) << "only 1 counts as completed";

    // The flag is still set from the completion above. It has to be cleared, or the check at 39
    // would find the level already completed.
    completion->ResetLevelCompletion();
    completion->SetTargetScore(40);
    EXPECT_EQ(completion->GetTargetScore(), 40);
    EXPECT_EQ(label.text, "40");
    EXPECT_TRUE(log.Contains("LevelCompletionManager: 目标积分已设置为 40"));
    completion->CheckLevelCompletion(39);
    EXPECT_FALSE(completion->levelCompleted);
    // Reaching the target is enough: 39 leaves the level open and 40 completes it.
    completion->CheckLevelCompletion(40);
    EXPECT_TRUE(completion->levelCompleted) << "the moved target completes the level";
}

} // namespace
