/*
 * Sorts a scene name into game, level select, menu or other, trying the exact list of a kind first
 * and its keywords second. The three yes-or-no tests are independent, so one name can pass several
 * of them; GetSceneType settles such overlaps by the order in which it asks. Adding and removing
 * edit the exact lists alone, while the keywords stay as configured. The debug switch affects the
 * log and never the answer.
 */
#include "Script/LevelControl/SceneTypeManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"

#include <algorithm>

namespace game {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The first keyword the name contains, or null.
const std::string* MatchedKeyword(const std::vector<std::string>& keywords, const std::string& name) {
    // The search is case-sensitive, looks anywhere in the name and goes in list order; an empty
    // keyword would match every name. The result points into the list, so it holds only until that
    // list changes.
    for (const std::string& keyword : keywords)
        if (name.find(keyword) != std::string::npos)
            return &keyword;
    return nullptr;
}

} // namespace

void SceneTypeManager::WhenCreated() {
    if (!instance_.Claim(*this))
        return;
}

void SceneTypeManager::Info(const std::string& message) const {
    if (showDebugInfo)
        rt::Log::Info(message);
}

// With the default keyword "-", the name "1-3-Fish Belly" counts as a game scene without being
// listed.
bool SceneTypeManager::IsGameScene(const std::string& sceneName) const {
    if (Contains(gameSceneNames, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 在游戏场景列表中");
        return true;
    }
    if (const std::string* keyword = MatchedKeyword(gameSceneKeywords, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 包含游戏场景关键词: " + *keyword);
        return true;
    }
    Info("SceneTypeManager: 场景 " + sceneName + " 不是游戏场景");
    return false;
}

bool SceneTypeManager::IsMenuScene(const std::string& sceneName) const {
    if (Contains(menuSceneNames, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 在菜单场景列表中");
        return true;
    }
    if (const std::string* keyword = MatchedKeyword(menuSceneKeywords, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 包含菜单场景关键词: " + *keyword);
        return true;
    }
    return false;
}

bool SceneTypeManager::IsLevelSelectScene(const std::string& sceneName) const {
    if (Contains(levelSelectSceneNames, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 在关卡选择场景列表中");
        return true;
    }
    if (const std::string* keyword = MatchedKeyword(levelSelectSceneKeywords, sceneName)) {
        Info("SceneTypeManager: 场景 " + sceneName + " 包含关卡选择场景关键词: " + *keyword);
        return true;
    }
    return false;
}

// The order decides for names that fit several kinds. With the default keywords, "SelectMenu"
// comes out as LevelSelect because that is asked before Menu, and a name containing "-" is Game
// whatever else it contains.
SceneType SceneTypeManager::GetSceneType(const std::string& sceneName) const {
    if (IsGameScene(sceneName))
        return SceneType::Game;
    if (IsLevelSelectScene(sceneName))
        return SceneType::LevelSelect;
    if (IsMenuScene(sceneName))
        return SceneType::Menu;
    return SceneType::Other;
}

// Keeps a name from entering the same list twice, but does not look in the other lists; a name
// held by two of them gets its type from GetSceneType's order.
void SceneTypeManager::Add(std::vector<std::string>& names, const std::string& sceneName,
                           const char* message) {
    if (Contains(names, sceneName))
        return;
    names.push_back(sceneName);
    Info(message + sceneName);
}

void SceneTypeManager::AddGameScene(const std::string& sceneName) {
    Add(gameSceneNames, sceneName, "SceneTypeManager: 已添加游戏场景: ");
}

void SceneTypeManager::AddMenuScene(const std::string& sceneName) {
    Add(menuSceneNames, sceneName, "SceneTypeManager: 已添加菜单场景: ");
}

void SceneTypeManager::AddLevelSelectScene(const std::string& sceneName) {
    Add(levelSelectSceneNames, sceneName, "SceneTypeManager: 已添加关卡选择场景: ");
}

void SceneTypeManager::RemoveScene(const std::string& sceneName) {
    // One entry at most leaves each list, which suffices for names that came through Add. Keywords
    // still apply afterwards: "1-3-Fish Belly" stays a game scene through its "-". The log line
    // appears even when no list held the name.
    for (auto* names : {&gameSceneNames, &menuSceneNames, &levelSelectSceneNames})
        if (auto it = std::find(names->begin(), names->end(), sceneName); it != names->end())
            names->erase(it);
    Info("SceneTypeManager: 已移除场景: " + sceneName);
}

} // namespace game
