/*
 * Fills the EventCatalog with the game's events, pairing each event type with an effect object and
 * with what the player is shown about it. Register goes through the Row helper ten times; each
 * call builds a fresh effect and passes it on together with its EventLook. No effect is started
 * here. GameContent::Register runs this before it applies the language and registers the scenes.
 * The Chinese texts double as lookup keys for the English table, so rewording one here without
 * changing its entry there can leave Chinese on an English screen.
 */
#include "Content/EventRows.h"

#include "Script/Event/Effects/BullyFishEventEffect.h"
#include "Script/Event/Effects/EatMechanicInvertedEffect.h"
#include "Script/Event/Effects/FishAccelerationEffect.h"
#include "Script/Event/Effects/FishBlindBoxEffect.h"
#include "Script/Event/Effects/InvertMovementEffect.h"
#include "Script/Event/Effects/MaterialLossEffect.h"
#include "Script/Event/Effects/MirrorEffect.h"
#include "Script/Event/Effects/PuzzleEffect.h"
#include "Script/Event/Effects/SpeedBoostEffect.h"
#include "Script/Event/Effects/StutterEffect.h"
#include "Script/Shared/EventCatalog.h"

#include <memory>

namespace game {

namespace {

// The effect's class is a template argument, so it must be constructible without arguments. The
// look is taken by value and moved on, and the unique_ptr hands ownership of the effect to the
// catalog.
template <class Effect> void Row(GameEventType type, EventLook look) {
    EventCatalog::Instance().Add(type, std::move(look), std::make_unique<Effect>());
}

} // namespace

// The designated initializers must follow the order in which EventLook declares its fields, or the
// rows don't compile. The ten rows use each digit key once, so a new event needs some other key.
void EventRows::Register() {
    using T = GameEventType;
    using K = rt::Key;
    // The keys 9 and 0 are ours: they start the two events that no level's schedule
    // draws, so that every event can be seen. Tips are in the order of the types.
    Row<FishBlindBoxEffect>(
        T::FishBlindBox,
        {.displayName = "盲盒",
         .testKey = K::Alpha3,
         .tip = {.title = "盲盒",
                 .description =
                     "所有鱼都变成了你的模样，看不出大小！\n碰到才会现出原形，也可能是条大鱼。\n能吃的"
                     "小鱼会躲着你游。",
                 .picture = "player_0"}});
    Row<PuzzleEffect>(
        T::Puzzle,
        {.displayName = "拼图",
         .testKey = K::Alpha4,
         .tip = {.title = "拼图",
                 .description = "关卡里出现了缺口和拼块。\n把拼块推进它的缺口，每填一个都得分。\n拼图"
                                "期间不能吃鱼，填满缺口就结束。",
                 .picture = "event_badge"}});
    Row<MirrorEffect>(
        T::Mirror,
        {.displayName = "镜子",
         .testKey = K::Alpha7,
         .tip = {.title = "镜子",
                 .description = "藏在关卡里的镜子现身了。\n留意它们的位置，\n事件结束时镜子会再次消失。",
                 .picture = "event_badge"}});
    // The tip promises double speed in words, so it has to be reworded if the effect's factor
    // changes.
    Row<FishAccelerationEffect>(
        T::FishAcceleration,
        {.displayName = "加速",
         .testKey = K::Alpha5,
         .tip = {.title = "鱼群加速",
                 .description = "所有鱼都游得快了一倍！\n大鱼冲得更快，早点躲开；\n追小鱼时要更果断。",
                 .picture = "fish_4"}});
    Row<InvertMovementEffect>(
        T::InvertMovement,
        {.displayName = "反向",
         .testKey = K::Alpha6,
         .tip = {.title = "反向",
                 .description = "操控反过来了：\n往左会向右游，往上会向下游。\n放慢一点，反着操作。",
                 .picture = "player_0"}});
    Row<StutterEffect>(
        T::Stutter,
        {.displayName = "卡顿",
         .testKey = K::Alpha8,
         .tip = {.title = "卡顿",
                 .description = "被鱼群围住时，画面会突然卡住。\n你会留下残影，它能替你吃小鱼并得分。"
                                "\n卡顿过后，鱼会跳到新位置。",
                 .picture = "player_0"}});
    Row<BullyFishEventEffect>(
        T::BullyFishEvent,
        {.displayName = "恶霸",
         .testKey = K::Alpha2,
         .tip = {.title = "恶霸鱼",
                 .description =
                     "一条恶霸鱼来抢食，还会撞你！\n用空格键、鼠标左键或「射击」按钮开火，\n多打中几次就"
                     "能把它赶走。",
                 .picture = "bully"}});
    Row<EatMechanicInvertedEffect>(
        T::EatMechanicInverted,
        {.displayName = "以小吃大",
         .testKey = K::Alpha1,
         .tip = {.title = "以小吃大",
                 .description = "规则颠倒了：现在只能吃比你大的鱼！\n比你小或和你一样大的鱼反而会伤到你。",
                 .picture = "fish_5"}});
    // The displayName is the same as FishAcceleration's; the type and the tip's title ("加速"
    // against "鱼群加速") tell the two apart.
    Row<SpeedBoostEffect>(T::SpeedBoost,
                          {.displayName = "加速",
                           .testKey = K::Alpha0,
                           .tip = {.title = "加速",
                                   .description = "你的鱼游得更快了！\n趁机多吃几条，\n但别一头撞上大鱼。",
                                   .picture = "player_4"}});
    Row<MaterialLossEffect>(
        T::MaterialLoss,
        {.displayName = "材质",
         .testKey = K::Alpha9,
         .tip = {.title = "材质丢失",
                 .description = "关卡里散落着传送方块。\n碰到方块会被传送到另一个方块旁边，\n鱼碰到也一样。",
                 .picture = "event_badge"}});
}

} // namespace game
