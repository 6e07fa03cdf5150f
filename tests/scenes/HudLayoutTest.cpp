// Level "1-1"'s HUD and panels on the screens the game is played on: phones held
// sideways and upright, and desktop windows. Nothing overlaps, the smallest text
// is 12 px or more, touch targets are 48 px or more, no text touches a button, and
// the player at the edge of its bounds stays clear of the HUD. Set FISH_LOOK_SHOTS
// to a folder to also write a screenshot of each screen there.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/MoreOptionRows.h"
#include "Content/Scenes/MoreOptionsPageBuilder.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/Player/PlayerController.h"
#include "scenes/LayoutChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using layouttest::Box;
using layouttest::Collect;
using layouttest::ScreenBox;

// Depth first, the object itself before its children; with repeated names the first one met wins.
rt::SceneObject* Search(rt::SceneObject& o, const std::string& name) {
    if (o.name() == name)
        return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (rt::SceneObject* f = Search(o.child(i), name))
            return f;
    return nullptr;
}

struct Screen {
    int w, h;
    bool largeText = false; // the option for larger HUD texts
};

std::string NameOf(const Screen& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h) + (s.largeText ? "LargeText" : "");
}

void PrintTo(const Screen& s, std::ostream* out) { *out << NameOf(s); }

class HudLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        if (GetParam().largeText)
            game::GameOptions::SetLargeHudText(true);
        game::ControlSettings::Set(game::ControlMode::Joystick); // the touch controls shown
        game::GameContent::Register();
        driver.emplace(rt::HeadlessOptions{
            .screenWidth = GetParam().w, .screenHeight = GetParam().h, .render = Shots() != nullptr});
        ASSERT_TRUE(driver->Load("1-1"));
        driver->StepSeconds(3);
    }
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    static const char* Shots() { return std::getenv("FISH_LOOK_SHOTS"); }
    void Shot(const std::string& what) {
        if (Shots())
            driver->SaveScreenshot(std::string(Shots()) + "/" + what + "-" + NameOf(GetParam()) + ".png");
    }
    // Shown or hidden, by name.
    rt::SceneObject& Find(const std::string& name) {
        rt::SceneObject* found = nullptr;
        for (const auto& root : driver->scene().roots())
            if (!found)
                found = Search(*root, name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    // Every shown label under the root is 12 px or more and fits its box; every
    // button is 48 px or more each way, and no label outside a button touches it.
    void CheckTextsAndButtons(rt::SceneObject& root) {
        layouttest::CheckTextsAndButtons(root, root, GetParam().w, GetParam().h);
    }
    void CheckApart(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Box a = ScreenBox(Find(names[i]));
            EXPECT_TRUE(a.Inside(GetParam().w, GetParam().h)) << names[i];
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(a.Overlaps(ScreenBox(Find(names[j])))) << names[i] << " and " << names[j];
        }
    }
    // The settings box as shown: inside the screen, its texts and buttons read well,
    // and its sliders, buttons and texts keep apart.
    void CheckSettingsPage() {
        rt::SceneObject& panel = Find("SettingsPanel");
        EXPECT_TRUE(ScreenBox(Find("SettingsPanelBox")).Inside(GetParam().w, GetParam().h));
        CheckTextsAndButtons(panel);
        std::vector<rt::Slider*> sliders;
        Collect(panel, sliders);
        std::vector<rt::Button*> buttons;
        Collect(panel, buttons);
        std::vector<rt::TextLabel*> labels;
        Collect(panel, labels);
        std::vector<rt::SceneObject*> parts;
        for (rt::Slider* s : sliders) {
            parts.push_back(&s->object());
            for (const rt::SceneObject* o : {&s->object(), &s->handleRect->object()}) {
                const Box box = ScreenBox(*o);
                EXPECT_GE(std::min(box.width(), box.height()), 48.0f) << o->name();
            }
            EXPECT_TRUE(ScreenBox(s->handleRect->object()).Inside(ScreenBox(s->object())))
                << "the knob at the end";
        }
        for (rt::Button* b : buttons)
            parts.push_back(&b->object());
        for (rt::TextLabel* l : labels)
            if (!l->object().GetComponentInParent<rt::Button>() && l->object().name() != "SettingsPanelTitle")
                parts.push_back(&l->object());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(ScreenBox(*parts[i]).Inside(ScreenBox(Find("SettingsPanelBox")))) << parts[i]->name();
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(ScreenBox(*parts[i]).Overlaps(ScreenBox(*parts[j])))
                    << parts[i]->name() << " and " << parts[j]->name();
        }
    }
    void ShowEvent() {
        for (const char* name : {"EventNameText", "EventTimerText", "EventImage", "TimeBar", "EventTimeBar1",
                                 "EventTimeBar2", "ShootButton"})
            Find(name).SetActive(true);
        Find("EventNameText").GetComponent<rt::TextLabel>()->text = "吃鱼机制反转";
        Find("EventTimerText").GetComponent<rt::TextLabel>()->text = "Ready...";
        Find("EventImage").transform().SetLocalScale({0.6f, 0.6f, 0.6f}); // popped in
        driver->Step(1);
    }
    std::optional<rt::HeadlessDriver> driver;
};

TEST_P(HudLayout, HudElementsKeepApartAndReadWell) {
    ShowEvent();
    Shot("event");
    CheckApart({"ScorePanel", "SatietyGauge", "StatusPanel", "EventDisplay", "Joystick", "HighSpeedButton",
                "ShootButton", "PauseButton"});
    // The event's bar: its parts side by side within it, the picture as big as it gets.
    CheckApart({"EventNameText", "EventTimeBar1", "EventImage", "EventTimeBar2"});
    for (const char* part :
         {"EventNameText", "EventTimeBar1", "EventImage", "EventTimeBar2", "EventTimerText"})
        EXPECT_TRUE(ScreenBox(Find(part)).Inside(ScreenBox(Find("EventDisplay")))) << part;
    // Inside the panels, each part keeps to its own place too.
    CheckApart({"ScoreCaption", "ScoreText", "TargetCaption", "TargetScoreText", "LevelCaption", "LevelText",
                "LevelProgressSlider", "LevelTitle"});
    CheckApart({"LivesContainer", "TimeCaption", "GameTimeText", "EventCaption", "EventCountText"});
    CheckApart({"SatietySlider", "SatietyText"});
    CheckTextsAndButtons(Find("Canvas"));
    for (const char* control : {"Joystick", "HighSpeedButton", "PauseButton"}) {
        const Box box = ScreenBox(Find(control));
        EXPECT_GE(std::min(box.width(), box.height()), 48.0f) << control;
        // The stick and sprint within a thumb's reach of the bottom edge.
        if (std::string(control) != "PauseButton") {
            EXPECT_LE(box.y0, GetParam().h * 0.3f) << control;
        }
    }
}

TEST_P(HudLayout, PanelsKeepTheirTextsOffTheButtons) {
    // The order matters. The backdrop comes right before the complete panel and is left shown, so
    // the last round checks the two together as the player sees them.
    for (const char* panel : {"PausePanel", "GameOverPanel", "LevelCompleteBackdrop", "LevelCompletePanel"}) {
        SCOPED_TRACE(panel);
        Find(panel).SetActive(true);
        driver->Step(1);
        if (std::string(panel) != "LevelCompleteBackdrop")
            Shot(panel);
        // Relies on naming: each panel's frame is called after the panel with "Box" added.
        rt::SceneObject& box = Find(std::string(panel) + "Box");
        EXPECT_TRUE(ScreenBox(box).Inside(GetParam().w, GetParam().h));
        CheckTextsAndButtons(Find(panel));
        if (std::string(panel) == "LevelCompletePanel") { // its buttons over the backdrop's figures
            for (const char* figure :
                 {"LevelCompleteScoreText", "LevelCompleteTimeText", "LevelCompleteFishText"}) {
                // CheckTextsAndButtons looks under one panel at a time, so the backdrop's figures
                // and the other panel's buttons have to be compared here.
                for (const char* button :
                     {"NextLevelButton", "CompleteRestartButton", "CompleteBackButton"}) {
                    EXPECT_FALSE(ScreenBox(Find(figure)).Overlaps(ScreenBox(Find(button)))) << figure;
                }
            }
        }
        // Skipped after the backdrop so that it stays up for the next panel; after the others, all
        // four are hidden and the next round starts clean.
        if (std::string(panel) != "LevelCompleteBackdrop")
            for (const char* name :
                 {"PausePanel", "GameOverPanel", "LevelCompleteBackdrop", "LevelCompletePanel"})
                Find(name).SetActive(false);
    }
}

// The settings screen the pause panel opens (the menu's is the same build): its
// buttons, sliders and texts read well, take a finger and keep apart.
TEST_P(HudLayout, TheSettingsScreenReadsWellAndKeepsApart) {
    Find("SettingsPanel").SetActive(true);
    driver->Step(1);
    Shot("settings");
    CheckSettingsPage();
}

// Its second page, filled to its room with the longest texts a row may have.
TEST_P(HudLayout, TheMoreOptionsPageHoldsItsRoomOfRows) {
    std::vector<game::MoreOptionRows::Row> rows;
    for (int i = 0; i < game::MoreOptionsPageBuilder::kRoomForRows; ++i)
        rows.push_back({.name = "Filler" + std::to_string(i),
                        .caption = "七个字的长标题",
                        .note = "一行说明最多十六个字这么长的一行",
                        .choices = i % 2 ? std::vector<std::string>{"关", "开"}
                                         : std::vector<std::string>{"慢速", "中速", "快速"},
                        .current = [] { return 0; },
                        .choose = [](int) {}});
    game::MoreOptionsPageBuilder::Build(Find("SettingsPanelBox"), rows, "FilledPage").page.SetActive(true);
    Find("SettingsPanel").SetActive(true);
    Find("SettingsMainPage").SetActive(false);
    Find("SettingsPanelTitle").SetActive(false);
    driver->Step(1);
    Shot("more-options");
    CheckSettingsPage();
}

TEST_P(HudLayout, ThePlayerAtTheEdgeOfItsBoundsStaysClearOfTheHud) {
    auto* player = rt::FindFirst<game::PlayerController>();
    ASSERT_TRUE(player);
    rt::Camera* camera = rt::Camera::MainOrFirst();
    ASSERT_TRUE(camera);
    float hudBottom = static_cast<float>(GetParam().h);
    for (const char* name : {"ScorePanel", "SatietyGauge", "StatusPanel", "EventDisplay"})
        hudBottom = std::min(hudBottom, ScreenBox(Find(name)).y0);
    // Grown to level 5's scale, the player goes to each top corner of its bounds.
    player->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    for (float x : {player->minX, 0.0f, player->maxX}) {
        SCOPED_TRACE(x);
        driver->Step(2); // the view and the bounds follow the new size
        player->transform().SetPosition({x, player->maxY, 0});
        driver->Step(1);
        player->transform().SetPosition({x, player->maxY, 0});
        driver->Step(1);
        const auto* sr = player->GetComponent<rt::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        // The fish's body: 0.6 of its picture's height round its centre.
        const float bodyTop = player->transform().position().y +
                              0.3f * sr->sprite->worldSize().y * player->transform().localScale().y;
        const float screenTop = camera->WorldToScreenPoint({x, bodyTop, 0}).y;
        EXPECT_LE(screenTop, hudBottom + 1) << "under the HUD at the top of its bounds";
        EXPECT_GE(player->maxY, 5.0f) << "room left to swim";
    }
    Shot("play-top");

    // Points and a level-up shown at the top of the bounds rise no higher than the HUD's band.
    auto* texts = rt::FindFirst<game::FloatingTextManager>();
    ASSERT_TRUE(texts);
    texts->ShowScoreText(50);
    texts->ShowStringText("Level Up");
    float highest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        player->transform().SetPosition({player->maxX, player->maxY, 0});
        driver->Step(1);
        for (auto* text : rt::FindAll<game::FloatingText>())
            if (text->object().activeInHierarchy() && text->IsAnimating())
                highest = std::max(highest, ScreenBox(text->object()).y1);
    }
    EXPECT_GT(highest, 0.0f) << "the texts were shown";
    EXPECT_LE(highest, hudBottom + 1) << "a text rose under the HUD";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Screen{2400, 1080}, Screen{1920, 1080}, Screen{1280, 720},
                                           Screen{800, 600}, Screen{1080, 2400}, Screen{720, 1280},
                                           Screen{480, 854}, Screen{2400, 1080, true},
                                           Screen{1920, 1080, true}, Screen{1280, 720, true},
                                           Screen{800, 600, true}, Screen{1080, 2400, true},
                                           Screen{720, 1280, true}, Screen{480, 854, true}),
                         [](const auto& info) { return NameOf(info.param); });

} // namespace
