#include "Content/TutorialCatalog.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Shared/EventCatalog.h"

#include <string>

namespace game {

namespace {

// Event tips appear as soon as their event starts, during its "Ready..." count, and
// come first in the list: a tip shows only when no other is up, and an event's tip
// should not wait behind a general one. The general tips are short and come early
// (a little into play, and half way to the first event) so they are gone by then.
constexpr float kEventTipDelay = 0;
constexpr float kFade = 0.5f;
constexpr float kTipSeconds = 5;
constexpr float kEventTipSeconds = 8;

// The trigger comes in by value and is copied into an object of its own, so no two tips share a
// condition. Settings not assigned here keep the defaults of their types.
std::shared_ptr<TutorialConfigSO> Tip(const std::string& id, const std::string& name,
                                      TutorialTriggerCondition when, const std::string& title,
                                      const std::string& description, const std::string& picture,
                                      float seconds) {
    auto config = std::make_shared<TutorialConfigSO>();
    config->tutorialId = id;
    config->tutorialName = name;
    config->triggerCondition = std::make_shared<TutorialTriggerCondition>(when);
    auto content = std::make_shared<TutorialContent>();
    content->title = title;
    content->description = description;
    content->tutorialImage = GameArt::Sprite(picture);
    content->fadeInDuration = kFade;
    content->displayDuration = seconds;
    config->content = content;
    return config;
}

TutorialTriggerCondition AfterSeconds(float seconds) {
    TutorialTriggerCondition c;
    // Type and threshold are set as a pair; the thresholds of the other trigger kinds keep their
    // defaults.
    c.triggerType = TutorialTriggerType::TimeBased;
    c.triggerTime = seconds;
    return c;
}

TutorialTriggerCondition AtSatiety(float satiety) {
    TutorialTriggerCondition c;
    c.triggerType = TutorialTriggerType::SatietyBased;
    c.triggerSatiety = satiety;
    return c;
}

TutorialTriggerCondition OnEvent(GameEventType type) {
    TutorialTriggerCondition c;
    c.triggerType = TutorialTriggerType::EventTimeBased;
    c.triggerEventType = type;
    c.triggerEventDuration = kEventTipDelay;
    return c;
}

std::shared_ptr<TutorialConfigSO> EventTipConfig(GameEventType type, const std::string& title,
                                                 const std::string& description, const std::string& picture) {
    return Tip(std::string("event_") + ToString(type), std::string("事件教程·") + title, OnEvent(type),
               "新事件：" + title, description, picture, kEventTipSeconds);
}

} // namespace

std::shared_ptr<TutorialCollectionSO> TutorialCatalog::Build() {
    std::vector<std::shared_ptr<TutorialConfigSO>> configs;
    // The events' tips first, from their rows (Content/EventRows), in the order of their types.
    for (const auto& [type, effect] : EventCatalog::Instance().effects())
        if (const EventTip& tip = effect->look.tip; !tip.title.empty())
            configs.push_back(EventTipConfig(type, tip.title, tip.description, tip.picture));
    configs.push_back(
        Tip("tip_level_progress", "升级进度提示", AfterSeconds(5), "升级进度",
            "等级旁的进度条显示离升级还差多少。\n每升一级，你的鱼就长大一些，\n能吃的鱼也更多。", "player_4",
            kTipSeconds));
    configs.push_back(
        Tip("tip_satiety_half", "饱腹值提示", AtSatiety(50), "饱腹值过半",
            "饱腹值满了，特殊事件就会开始。\n事件先倒数「Ready...」，\n随后规则改变，做好准备！",
            "event_badge", kTipSeconds));
    auto collection = std::make_shared<TutorialCollectionSO>();
    collection->tutorialConfigs = std::move(configs);
    return collection;
}

std::shared_ptr<TutorialCollectionSO> TutorialCatalog::Collection() {
    auto& store = rt::ResourceStore::Instance();
    // A collection already registered under this name is returned as it is, and Build does not
    // run.
    auto collection = store.LoadAsset<TutorialCollectionSO>(kAssetName);
    if (!collection) {
        collection = Build();
        // Registering before returning lets the next call find the same object; without it each
        // call would build its own list.
        store.RegisterAsset<TutorialCollectionSO>(kAssetName, collection);
    }
    return collection;
}

} // namespace game
