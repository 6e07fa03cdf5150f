/*
 * Checks how scene names are sorted into game, level select, menu or other. A name belongs to a
 * type when it is in that type's list or contains one of its keywords, and GetSceneType tries
 * game, then level select, then menu, so the first match decides. The last two tests cover the
 * shared instance: it outlives a scene load, and UIManager consults it when there is one.
 */
#include "Script/LevelControl/SceneTypeManager.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Script/Event/UIManager.h"

#include <gtest/gtest.h>

namespace {

using game::SceneType;
using game::SceneTypeManager;

class SceneTypeManagerTest : public ::testing::Test {
protected:
    // No frame is run here, and most tests query straight away, so classification cannot depend on
    // the first frame.
    SceneTypeManager& Make(const std::string& name = "SceneTypeManager") {
        return host.scene().CreateObject(name).AddComponent<SceneTypeManager>();
    }

    rt::LogCapture log;
    rt::Host host;
};

TEST_F(SceneTypeManagerTest, TheDefaultsClassifyTheGamesScenes) {
    SceneTypeManager& types = Make();
    // The default keywords seen in the log are a dash for game scenes, Select and Menu. "1-3-Fish
    // Belly" is a game scene by its dash, while "MainScene" contains none of the three and falls
    // through to Other.
    const struct {
        const char* name;
        SceneType type;
    } cases[] = {
        {"1-1", SceneType::Game},
        {"1-3", SceneType::Game},
        {"1-3-Fish Belly", SceneType::Game},
        {"2-1", SceneType::Game},
        {"LevelSelect", SceneType::LevelSelect},
        {"Menu", SceneType::Menu},
        {"MainScene", SceneType::Other},
        {"menu", SceneType::Other},             // case-sensitive
        {"SelectMenu", SceneType::LevelSelect}, // the level-select test runs before the menu test
    };
    for (const auto& c : cases)
        EXPECT_EQ(types.GetSceneType(c.name), c.type) << c.name;
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 1-1 包含游戏场景关键词: -"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 Menu 不是游戏场景"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 LevelSelect 包含关卡选择场景关键词: Select"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 Menu 包含菜单场景关键词: Menu"));
}

TEST_F(SceneTypeManagerTest, NamesListsAndKeywords) {
    SceneTypeManager& types = Make();
    // This name fits two types, by its dash and by the menu list. GetSceneType stops at game,
    // whereas IsMenuScene tests the menu rules alone and still says yes.
    types.menuSceneNames = {"A-Menu"};
    EXPECT_EQ(types.GetSceneType("A-Menu"), SceneType::Game) << "the game test runs first";
    EXPECT_TRUE(types.IsMenuScene("A-Menu"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 A-Menu 在菜单场景列表中"));

    types.AddGameScene("Arena");
    // The duplicate is dropped without a log line, so the list holds one entry and the message
    // appears once.
    types.AddGameScene("Arena");
    EXPECT_EQ(types.gameSceneNames, std::vector<std::string>{"Arena"});
    EXPECT_EQ(log.Count("SceneTypeManager: 已添加游戏场景: Arena"), 1);
    EXPECT_TRUE(types.IsGameScene("Arena"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 Arena 在游戏场景列表中"));
    types.AddLevelSelectScene("Map");
    EXPECT_TRUE(log.Contains("SceneTypeManager: 已添加关卡选择场景: Map"));
    EXPECT_EQ(types.GetSceneType("Map"), SceneType::LevelSelect);
    types.AddMenuScene("Title");
    EXPECT_EQ(types.GetSceneType("Title"), SceneType::Menu);

    types.RemoveScene("Arena");
    types.RemoveScene("Nowhere");
    EXPECT_TRUE(types.gameSceneNames.empty());
    // Without its list entry this name has no dash to match either, so it stops being a game
    // scene.
    EXPECT_FALSE(types.IsGameScene("Arena"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 已移除场景: Nowhere")) << "logged even when absent";

    types.gameSceneKeywords = {"#", ""};
    EXPECT_TRUE(types.IsGameScene("Title")) << "an empty keyword matches every name";

    // Earlier calls have filled the log, so it is emptied before checking that queries and
    // additions are silent.
    log.Clear();
    types.showDebugInfo = false;
    types.IsGameScene("1-1");
    types.AddMenuScene("Quiet");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneTypeManagerTest, OneInstanceSurvivesLoadsAndALaterCopyRemovesItself) {
    // The copy gets different keywords and the first instance gets an extra menu name, so the two
    // can be told apart after the load.
    rt::SceneManager::Instance().Register("Next", [](rt::Scene& scene) {
        auto& copy = scene.CreateObject("SecondTypes").AddComponent<SceneTypeManager>();
        copy.menuSceneKeywords = {"Other"};
    });
    SceneTypeManager& first = Make();
    first.AddMenuScene("Title");
    host.Frame(0.02f);
    ASSERT_EQ(SceneTypeManager::Instance(), &first);
    rt::LoadScene("Next");
    // The load is carried out during frames, not inside LoadScene, and the copy also needs time to
    // remove itself.
    host.Frame(0.02f);
    host.Frame(0.02f);
    ASSERT_EQ(SceneTypeManager::Instance(), &first);
    EXPECT_EQ(first.menuSceneNames, std::vector<std::string>{"Title"});
    // The whole object is gone, not just its component.
    EXPECT_EQ(host.scene().FindObject("SecondTypes"), nullptr);
}

TEST_F(SceneTypeManagerTest, TheHudAsksTheSharedInstanceAndFallsBackWithoutOne) {
    // These two checks must come before Make, because creating the component is enough to make it
    // the shared instance.
    EXPECT_TRUE(game::UIManager::IsGameSceneName("2-1")) << "no instance: a name with a dash";
    EXPECT_FALSE(game::UIManager::IsGameSceneName("Arena"));
    SceneTypeManager& types = Make();
    // Replacing the keywords reverses both answers, which shows that the dash rule is only the
    // fallback and is not combined with the instance's own rules.
    types.gameSceneKeywords = {"Arena"};
    EXPECT_FALSE(game::UIManager::IsGameSceneName("2-1"));
    EXPECT_TRUE(game::UIManager::IsGameSceneName("Arena"));
    EXPECT_TRUE(log.Contains("SceneTypeManager: 场景 Arena 包含游戏场景关键词: Arena"));
}

} // namespace
