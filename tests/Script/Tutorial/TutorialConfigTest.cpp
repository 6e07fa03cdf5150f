/*
 * Checks that tutorial assets turn into the configs the manager reads, and that the example
 * component builds its three samples. Asset makes a record with its parts filled in, the
 * collection tests pass lists of records through ToTutorialConfigs, and the config test pins which
 * parts the result shares with its source. The last test needs a headless host, because the
 * examples come from a component on a scene object.
 */
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Script/Tutorial/TutorialCollectionSO.h"
#include "Script/Tutorial/TutorialExamples.h"

#include <gtest/gtest.h>

namespace {

using game::TutorialCollectionSO;
using game::TutorialConfigSO;

// Condition and content are both filled in, so a test can reach through them without a null check.
std::shared_ptr<TutorialConfigSO> Asset(const std::string& id) {
    auto a = std::make_shared<TutorialConfigSO>();
    a->tutorialId = id;
    a->triggerCondition = std::make_shared<game::TutorialTriggerCondition>();
    a->content = std::make_shared<game::TutorialContent>();
    return a;
}

TEST(TutorialCollectionSO, AMissingOrEmptyListConvertsToAnEmptyOne) {
    TutorialCollectionSO missing;
    EXPECT_TRUE(missing.ToTutorialConfigs().empty());
    TutorialCollectionSO empty;
    // Sets the optional to a list without entries, unlike the unset one in the case above.
    empty.tutorialConfigs.emplace();
    EXPECT_TRUE(empty.ToTutorialConfigs().empty());
}

TEST(TutorialCollectionSO, AnEmptySlotStaysAnEmptyEntryInPlace) {
    TutorialCollectionSO c;
    // The null must keep its slot: if it were dropped, the size would be 2 and list[1] would be
    // "c".
    c.tutorialConfigs = std::vector<std::shared_ptr<TutorialConfigSO>>{Asset("a"), nullptr, Asset("c")};
    auto list = c.ToTutorialConfigs();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->tutorialId, "a");
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[2]->tutorialId, "c");
}

TEST(TutorialConfigSO, TheConversionCopiesValuesAndSharesTheRecords) {
    auto asset = Asset("x");
    asset->tutorialName = "名字";
    asset->isEnabled = false;
    asset->showOnlyOnce = false;
    auto config = asset->ToTutorialConfig();
    EXPECT_EQ(config->tutorialName, "名字");
    EXPECT_FALSE(config->isEnabled);
    EXPECT_FALSE(config->showOnlyOnce);
    // Written through the config and read through the asset, so a deep copy of the condition would
    // leave the asset's value unchanged.
    config->triggerCondition->triggerTime = 42;
    EXPECT_EQ(asset->triggerCondition->triggerTime, 42) << "one condition record for both";
    config->tutorialId = "y";
    EXPECT_EQ(asset->tutorialId, "x") << "the fields themselves are copies";
}

TEST(TutorialExamples, BuildsTheThreeExamplesAndSaysSo) {
    rt::Host host;
    rt::LogCapture log;
    auto& component = host.scene().CreateObject("TutorialExamples").AddComponent<game::TutorialExamples>();
    auto examples = component.CreateExampleTutorialConfigs();
    ASSERT_EQ(examples.size(), 3u);
    // Expected values by position, so the order of the returned examples matters as well.
    struct Row {
        const char* id;
        game::TutorialTriggerType type;
        float display;
    } rows[] = {{"tutorial_001", game::TutorialTriggerType::TimeBased, 10},
                {"tutorial_002", game::TutorialTriggerType::SatietyBased, 15},
                {"tutorial_003", game::TutorialTriggerType::EventTimeBased, 20}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(examples[i]->tutorialId, rows[i].id);
        EXPECT_EQ(examples[i]->triggerCondition->triggerType, rows[i].type);
        EXPECT_EQ(examples[i]->content->displayDuration, rows[i].display);
        EXPECT_EQ(examples[i]->content->closeKey, rt::Key::Space);
    }
    EXPECT_EQ(examples[2]->triggerCondition->triggerEventType, game::GameEventType::EatMechanicInverted);
    EXPECT_EQ(examples[0]->content->description,
              "使用WASD或方向键移动你的鱼\n使用鼠标可以更精确地控制\n按Q键切换控制模式");
    EXPECT_TRUE(log.Contains("示例教程配置已创建！"));
}

} // namespace
