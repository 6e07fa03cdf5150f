// The tutorials' panels as laid out on the screens the game is played on: a
// desktop window, a wide phone held sideways, and two phones held upright, with the
// touch controls shown. Every text is at least 12 px tall and fits its box, page
// elements keep apart, and the tip panel stays clear of the HUD and the controls
// in every place it may take.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/GameOptions.h"
#include "Content/TutorialCatalog.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Tutorial/TipCardSlots.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Measures the level's live UI rather than comparing it with stored positions. Each test case
// loads "1-1" for one screen size and control mode, puts the panels into the state to be checked,
// steps a frame and only then measures. Objects are reduced to upright boxes in screen pixels,
// which are tested for overlap and for staying on the screen. Text is instead compared with its
// label's own rectangle, in the label's units, and only its font size is converted to pixels.
struct Box {
    float x0, y0, x1, y1;
    // Boxes must intersect on both axes to count. With one box ending at x 100, a neighbour
    // starting at 99 is still apart (99 < 99 fails), while one starting at 98 overlaps.
    bool Overlaps(const Box& o) const { // a pixel of touching is allowed
        return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1;
    }
    // The same pixel of slack on each side: on a screen 1280 wide, x may run from -1 to 1281.
    bool Inside(int w, int h) const { return x0 >= -1 && y0 >= -1 && x1 <= w + 1 && y1 <= h + 1; }
};

// Takes the extremes over the corners, so their order doesn't matter, and a rotated object yields
// the upright box around it. The object must have a RectTransform.
Box ScreenBox(rt::SceneObject& o) {
    auto c = o.GetComponent<rt::RectTransform>()->ScreenCorners();
    // Seeded from a real corner: starting at zero would stretch every box to the screen's origin.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Walks depth first and appends to the list without clearing it. An inactive object ends its
// branch, so texts on hidden pages are not measured.
void Labels(rt::SceneObject& o, std::vector<rt::TextLabel*>& out) {
    if (!o.activeInHierarchy())
        return;
    if (auto* l = o.GetComponent<rt::TextLabel>())
        out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        Labels(o.child(i), out);
}

struct Screen {
    int w, h;
    game::ControlMode mode = game::ControlMode::Joystick; // with the touch controls shown
    bool largeText = false;                               // the option for larger HUD texts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen; without it a failing case would print the parameter as raw bytes.
void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.w << "x" << s.h << (s.mode == game::ControlMode::Joystick ? " touch" : " pointer")
         << (s.largeText ? " large text" : "");
}

class TutorialLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory(); // a first run
        if (GetParam().largeText)
            game::GameOptions::SetLargeHudText(true);
        // The mode and the text option are global and are set before the level loads, so that its
        // UI starts up under them.
        game::ControlSettings::Set(GetParam().mode);
        game::GameContent::Register();
        driver.emplace(rt::HeadlessOptions{.screenWidth = GetParam().w, .screenHeight = GetParam().h});
        ASSERT_TRUE(driver->Load("1-1"));
        driver->Step(2);
    }
    void TearDown() override {
        // The driver goes first, while the settings its scene ran under still stand; the resets
        // after it keep this case's mode and options from reaching the next test.
        driver.reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    rt::SceneObject& Find(const std::string& name) { return scenetest::FindAnywhere(*driver, name); }
    // Every shown label under the root: 12 px or more, and its text inside its box.
    void CheckLabels(rt::SceneObject& root) {
        std::vector<rt::TextLabel*> labels;
        Labels(root, labels);
        // A hidden or misnamed root would otherwise pass with nothing measured.
        ASSERT_FALSE(labels.empty());
        for (rt::TextLabel* l : labels) {
            SCOPED_TRACE(l->object().name() + ": " + l->text);
            // Font sizes are in canvas units: size 24 at scale 0.5 is 12 px and passes, size 23 is
            // 11.5 px and fails. The label needs a Canvas above it.
            const float scale = l->object().GetComponentInParent<rt::Canvas>()->scaleFactor();
            EXPECT_GE(l->fontSize * scale, 12.0f);
            if (l->text.empty())
                continue;
            // The rectangle and the preferred size are both in the label's own units, so neither
            // is scaled; half a unit is left for rounding.
            const rt::Rect r = l->GetComponent<rt::RectTransform>()->rect();
            const rt::Vec2 box{r.width, r.height};
            const rt::Vec2 unwrapped = l->PreferredSize();
            EXPECT_LE(unwrapped.x, box.x + 0.5f) << "no line wraps beyond its own breaks";
            EXPECT_LE(unwrapped.y, box.y + 0.5f);
        }
    }
    // The direct children that draw (pictures, texts, controls) keep apart.
    void CheckApart(rt::SceneObject& parent) {
        std::vector<rt::SceneObject*> parts;
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            rt::SceneObject& c = parent.child(i);
            // A child with no Graphic of its own is skipped even if its children draw. So is one
            // with "Back" anywhere in its name, and a new element named that way would go
            // unchecked.
            if (c.activeInHierarchy() && c.GetComponent<rt::Graphic>() &&
                c.name().find("Back") == std::string::npos)
                parts.push_back(&c);
        }
        // Starting at i + 1 compares each pair once and no part with itself: four parts make six
        // pairs.
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(ScreenBox(*parts[i]).Overlaps(ScreenBox(*parts[j])))
                    << parts[i]->name() << " and " << parts[j]->name();
    }
    std::optional<rt::HeadlessDriver> driver;
};

TEST_P(TutorialLayout, FirstRunPagesAreLegibleAndTidy) {
    rt::SceneObject& box = Find("FirstRunTutorialBox");
    EXPECT_TRUE(ScreenBox(box).Inside(GetParam().w, GetParam().h));
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // Pages are switched directly instead of through the buttons, so exactly one is active,
        // and the start button has to be set to match the last page.
        for (int other = 1; other <= 4; ++other)
            Find("TutorialPage" + std::to_string(other)).SetActive(other == page);
        Find("TutorialStartButton").SetActive(page == 4);
        driver->Step(1);
        CheckLabels(box);
        CheckApart(Find("TutorialPage" + std::to_string(page)));
    }
}

TEST_P(TutorialLayout, EveryTipFitsItsPanelClearOfTheHudAndTheControls) {
    rt::SceneObject& panel = Find("TutorialPanel");
    panel.SetActive(true);
    if (GetParam().mode == game::ControlMode::Joystick)
        Find("ShootButton").SetActive(true); // shown during the bully-fish event
    auto* description = Find("TutorialPanelDescription").GetComponent<rt::TextLabel>();
    auto* title = Find("TutorialPanelTitle").GetComponent<rt::TextLabel>();
    // Writes each tip's texts straight into the panel, so tips are measured whether or not the
    // game would show them now.
    for (const auto& tip : game::TutorialCatalog::Collection()->ToTutorialConfigs()) {
        SCOPED_TRACE(tip->tutorialId);
        title->text = tip->content->title;
        description->text = tip->content->description;
        driver->Step(1);
        CheckLabels(panel);
    }
    CheckApart(panel);
    std::vector<const char*> hud{"ScorePanel", "SatietyGauge", "StatusPanel", "EventDisplay"};
    if (GetParam().mode == game::ControlMode::Joystick)
        hud.insert(hud.end(), {"Joystick", "HighSpeedButton", "ShootButton"});
    else
        Find("TutorialCloseHint").GetComponent<rt::TextLabel>()->text = "按 Space 键关闭";
    driver->Step(1);
    CheckLabels(panel);
    // Every place the card may take on this screen; the parts it keeps clear of
    // while they are shown only in its first place.
    auto* slots = panel.GetComponent<game::TipCardSlots>();
    ASSERT_TRUE(slots);
    for (std::size_t slot = 0; slot < slots->slots().size(); ++slot) {
        SCOPED_TRACE(slot);
        slots->Take(slot);
        driver->Step(1);
        const Box tip = ScreenBox(panel);
        EXPECT_TRUE(tip.Inside(GetParam().w, GetParam().h));
        for (const char* part : hud) {
            const auto& kept = slots->keepClearOf;
            // Place 0 must clear every listed part. In the other places a part named in
            // keepClearOf is skipped, while the rest must still be clear.
            if (slot == 0 || std::find(kept.begin(), kept.end(), part) == kept.end()) {
                EXPECT_FALSE(tip.Overlaps(ScreenBox(Find(part)))) << part;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}, Screen{720, 1280},
                                           Screen{480, 854}, Screen{1280, 720, game::ControlMode::Pointer},
                                           Screen{480, 854, game::ControlMode::Pointer},
                                           Screen{1280, 720, game::ControlMode::Joystick, true},
                                           Screen{480, 854, game::ControlMode::Joystick, true},
                                           Screen{2400, 1080, game::ControlMode::Joystick, true}),
                         [](const auto& info) {
                             const bool touch = info.param.mode == game::ControlMode::Joystick;
                             // GoogleTest needs unique names of letters, digits and underscores.
                             // 480x854 occurs three times and is told apart by its suffixes, as in
                             // "480x854TouchLargeText". Every mode but Joystick reads "Pointer",
                             // so a Keyboard entry of the same size and text option would clash.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (touch ? "Touch" : "Pointer") + (info.param.largeText ? "LargeText" : "");
                         });

} // namespace
