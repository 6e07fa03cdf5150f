/*
 * Builds one example for each of three trigger types: elapsed time, satiety and time since an
 * event. Each condition is filled in first, then Example wraps it with its texts into a
 * configuration, and the finished list goes to the caller.
 */
#include "Script/Tutorial/TutorialExamples.h"

#include "Runtime/Core/Log.h"

namespace game {

namespace {

std::shared_ptr<TutorialConfigSO> Example(const char* id, const char* name,
                                          TutorialTriggerCondition condition, const char* title,
                                          const char* description, float displaySeconds) {
    auto config = std::make_shared<TutorialConfigSO>();
    config->tutorialId = id;
    config->tutorialName = name;
    config->isEnabled = true;
    config->showOnlyOnce = true;
    // Copies the condition into a record of its own, so the caller's local may go out of scope.
    config->triggerCondition = std::make_shared<TutorialTriggerCondition>(condition);
    auto content = std::make_shared<TutorialContent>();
    content->title = title;
    content->description = description;
    content->canManualClose = true;
    content->closeKey = rt::Key::Space;
    content->fadeInDuration = 1;
    // This time excludes the fades: 10 here with a fade of 1 lasts about 12 s if nobody closes it.
    content->displayDuration = displaySeconds;
    config->content = content;
    return config;
}

} // namespace

std::vector<std::shared_ptr<TutorialConfigSO>> TutorialExamples::CreateExampleTutorialConfigs() {
    // Only the fields that the chosen trigger type reads are set; the others keep their defaults.
    TutorialTriggerCondition byTime;
    byTime.triggerType = TutorialTriggerType::TimeBased;
    byTime.triggerTime = 10;
    TutorialTriggerCondition bySatiety;
    bySatiety.triggerType = TutorialTriggerType::SatietyBased;
    bySatiety.triggerSatiety = 50;
    TutorialTriggerCondition byEvent;
    byEvent.triggerType = TutorialTriggerType::EventTimeBased;
    byEvent.triggerEventType = GameEventType::EatMechanicInverted;
    byEvent.triggerEventDuration = 5;

    // The ids differ because each names its own shown-once key; two configurations sharing an id
    // would count as shown together.
    std::vector<std::shared_ptr<TutorialConfigSO>> examples{
        Example("tutorial_001", "基础操作教程", byTime, "欢迎来到鱼的世界！",
                "使用WASD或方向键移动你的鱼\n使用鼠标可以更精确地控制\n按Q键切换控制模式", 10),
        Example("tutorial_002", "进阶玩法教程", bySatiety, "进阶技巧",
                "当饱腹值满时，会触发特殊事件\n这些事件会改变游戏规则\n小心应对，利用好每个机会！", 15),
        Example("tutorial_003", "事件系统教程", byEvent, "特殊事件说明",
                "游戏中有多种特殊事件：\n• 以小吃大：小鱼可以吃大鱼\n• 饿鱼：只能垂直移动\n• "
                "鱼盲盒：鱼会伪装逃跑\n• "
                "拼图：需要完成拼图挑战",
                20),
    };
    rt::Log::Info("示例教程配置已创建！");
    rt::Log::Info("请将这些示例配置保存为教程配置资源，再加入教程集合");
    return examples;
}

} // namespace game
