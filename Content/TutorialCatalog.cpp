/*
 * Builds the list of tutorial panels and shares it through the resource store. Small helpers make
 * a trigger by time, satiety or event, and Tip joins one with text, picture and timing into a
 * config. EventTip derives the id, the name and the panel title from the event type and a short
 * title. Collection gives access to the shared list and runs Build when the store has none.
 */
#include "Content/TutorialCatalog.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Core/ResourceStore.h"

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

std::shared_ptr<TutorialConfigSO> EventTip(GameEventType type, const std::string& title,
                                           const std::string& description, const std::string& picture) {
    // The id comes from the event type, so a second tip for one type would repeat it. The short
    // title is used twice: "盲盒" gives the name "事件教程·盲盒" and the heading "新事件：盲盒".
    return Tip(std::string("event_") + ToString(type), std::string("事件教程·") + title, OnEvent(type),
               "新事件：" + title, description, picture, kEventTipSeconds);
}

} // namespace

std::shared_ptr<TutorialCollectionSO> TutorialCatalog::Build() {
    using T = GameEventType;
    auto collection = std::make_shared<TutorialCollectionSO>();
    // The event tips get eight seconds of display, the two general ones five. Strings split over
    // two source lines join without a space, so the breaks wanted in the text are written as \n.
    collection->tutorialConfigs = std::vector<std::shared_ptr<TutorialConfigSO>>{
        EventTip(T::FishBlindBox, "盲盒",
                 "所有鱼都变成了你的模样，看不出大小！\n碰到才会现出原形，也可能是条大鱼。\n能吃的小鱼会躲着"
                 "你游。",
                 "player_0"),
        EventTip(T::Puzzle, "拼图",
                 "关卡里出现了缺口和拼块。\n把拼块推进它的缺口，每填一个都得分。\n拼图期间不能吃鱼，填满缺口"
                 "就结束。",
                 "event_badge"),
        EventTip(T::Mirror, "镜子", "藏在关卡里的镜子现身了。\n留意它们的位置，\n事件结束时镜子会再次消失。",
                 "event_badge"),
        EventTip(T::FishAcceleration, "鱼群加速",
                 "所有鱼都游得快了一倍！\n大鱼冲得更快，早点躲开；\n追小鱼时要更果断。", "fish_4"),
        EventTip(T::InvertMovement, "反向",
                 "操控反过来了：\n往左会向右游，往上会向下游。\n放慢一点，反着操作。", "player_0"),
        EventTip(T::Stutter, "卡顿",
                 "被鱼群围住时，画面会突然卡住。\n你会留下残影，它能替你吃小鱼并得分。\n卡顿过后，鱼会跳到新"
                 "位置。",
                 "player_0"),
        EventTip(
            T::BullyFishEvent, "恶霸鱼",
            "一条恶霸鱼来抢食，还会撞你！\n用空格键、鼠标左键或「射击」按钮开火，\n多打中几次就能把它赶走。",
            "bully"),
        EventTip(T::EatMechanicInverted, "以小吃大",
                 "规则颠倒了：现在只能吃比你大的鱼！\n比你小或和你一样大的鱼反而会伤到你。", "fish_5"),
        EventTip(T::SpeedBoost, "加速", "你的鱼游得更快了！\n趁机多吃几条，\n但别一头撞上大鱼。", "player_4"),
        EventTip(T::MaterialLoss, "材质丢失",
                 "关卡里散落着传送方块。\n碰到方块会被传送到另一个方块旁边，\n鱼碰到也一样。", "event_badge"),
        Tip("tip_level_progress", "升级进度提示", AfterSeconds(5), "升级进度",
            "等级旁的进度条显示离升级还差多少。\n每升一级，你的鱼就长大一些，\n能吃的鱼也更多。", "player_4",
            kTipSeconds),
        Tip("tip_satiety_half", "饱腹值提示", AtSatiety(50), "饱腹值过半",
            "饱腹值满了，特殊事件就会开始。\n事件先倒数「Ready...」，\n随后规则改变，做好准备！",
            "event_badge", kTipSeconds),
    };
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
