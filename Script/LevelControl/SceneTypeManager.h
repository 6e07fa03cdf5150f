#pragma once
// Tells game scenes, menus and level-select screens apart by their names: an
// exact name in a list, else a keyword contained in the name. One shared instance
// survives scene loads.
#include "Runtime/Core/Component.h"
#include "Script/Shared/KeptInstance.h"
#include "Script/Shared/SceneType.h"

#include <string>
#include <vector>

namespace game {

class SceneTypeManager final : public rt::Component {
public:
    std::vector<std::string> gameSceneNames;
    std::vector<std::string> menuSceneNames;
    std::vector<std::string> levelSelectSceneNames;
    std::vector<std::string> gameSceneKeywords{"-"};
    std::vector<std::string> menuSceneKeywords{"Menu"};
    std::vector<std::string> levelSelectSceneKeywords{"Select"};
    bool showDebugInfo = true;

    static SceneTypeManager* Instance() { return instance_.Existing(); }

    bool IsGameScene(const std::string& sceneName) const;
    bool IsMenuScene(const std::string& sceneName) const;
    bool IsLevelSelectScene(const std::string& sceneName) const;
    SceneType GetSceneType(const std::string& sceneName) const;
    void AddGameScene(const std::string& sceneName);
    void AddMenuScene(const std::string& sceneName);
    void AddLevelSelectScene(const std::string& sceneName);
    void RemoveScene(const std::string& sceneName);

protected:
    void WhenCreated() override;

private:
    void Info(const std::string& message) const;
    void Add(std::vector<std::string>& names, const std::string& sceneName, const char* message);

    static inline KeptInstance<SceneTypeManager> instance_;
};

} // namespace game
