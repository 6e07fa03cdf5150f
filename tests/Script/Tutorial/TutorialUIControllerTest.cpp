/*
 * Checks the separate tutorial panel controller: its fades, its hint and close button, and its
 * link to the tutorial manager. The fixture starts a manager rig with a long-running tutorial and
 * then adds the controller's own panel to the same scene, so two panels exist side by side. Tests
 * show and hide the controller directly, while its close handler acts on the manager. That is why
 * some checks read the controller and others read the rig.
 */
#include "Script/Tutorial/TutorialUIController.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/Button.h"
#include "tests/Script/Tutorial/TutorialRig.h"

#include <gtest/gtest.h>

namespace {

using tutorialtest::After;
using tutorialtest::Config;
using tutorialtest::TutorialRig;

// The tutorial manager's rig with a controller panel beside it.
class TutorialUIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        // Displayed for 30 s, so the manager's tutorial is still active whenever a test tries to
        // close it. The rig comes first because it loads the scene that the controller panel is
        // added to.
        rig.emplace(game::TutorialConfigList{Config("a", After(0), 0.25f, 30)});
        auto& scene = rt::Scene::Current();
        auto& o = scene.CreateObject("ControllerPanel");
        title = &scene.CreateObject("Title", &o).AddComponent<rt::TextLabel>();
        hint = &scene.CreateObject("Hint", &o).AddComponent<rt::TextLabel>();
        image = &scene.CreateObject("Image", &o).AddComponent<rt::Image>();
        close = &scene.CreateObject("Close", &o).AddComponent<rt::Button>();
        controller = &o.AddConfigured<game::TutorialUIController>([&](game::TutorialUIController& c) {
            c.titleText = title;
            c.closeHintText = hint;
            c.tutorialImage = image;
            c.closeButton = close;
            // Short fades of 4 frames each, so a wait of 0.5 s covers one completely.
            c.fadeInDuration = 0.25f;
            c.fadeOutDuration = 0.25f;
        });
        // No group is added here, so the one found has to come with the controller and must exist
        // as soon as that has been added.
        group = o.GetComponent<rt::CanvasGroup>();
    }
    // The rig goes before the store is reset, so its scene is gone by then.
    void TearDown() override {
        rig.reset();
        rt::SettingsStore::Instance().CloseInMemory();
    }

    std::optional<TutorialRig> rig;
    rt::Ref<game::TutorialUIController> controller;
    rt::Ref<rt::TextLabel> title, hint;
    rt::Ref<rt::Image> image;
    rt::Ref<rt::Button> close;
    rt::Ref<rt::CanvasGroup> group;
};

// An alpha of 0 alone would still leave an invisible panel catching clicks, so both input flags
// have to be off as well.
TEST_F(TutorialUIControllerTest, StartsHiddenAndLetsThePointerThrough) {
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(controller->IsVisible());
}

TEST_F(TutorialUIControllerTest, ShowFadesInOnceAndHideFadesOut) {
    auto picture = rt::Sprite::Whole(rt::Texture::Create(4, 4, rt::Color::White()));
    controller->ShowTutorial("标题", "说明", picture, false, rt::Key::Space);
    EXPECT_EQ(title->text, "标题");
    EXPECT_EQ(hint->text, "教程将自动关闭");
    EXPECT_FALSE(close->object().activeSelf()) << "no close button when closing is not allowed";
    EXPECT_TRUE(image->object().activeSelf());
    // Input is on from the start of the fade-in, not only once the panel is fully visible.
    EXPECT_TRUE(group->interactable);
    rig->Seconds(0.5f);
    EXPECT_EQ(group->alpha, 1);

    // Differs from the first call in every argument, so a second show that got through would
    // change the title.
    controller->ShowTutorial("另一个", "", nullptr, true, rt::Key::Return);
    EXPECT_EQ(title->text, "标题") << "ignored while visible";

    controller->HideTutorial();
    // Input stops at once, while the panel itself takes another 0.25 s to fade.
    EXPECT_FALSE(group->interactable);
    rig->Seconds(0.5f);
    EXPECT_FALSE(controller->IsVisible());
    EXPECT_FALSE(controller->object().activeSelf());

    // The object was made inactive by the hide, so this also shows that the panel can be brought
    // back.
    controller->ShowTutorial("第二次", "", nullptr, true, rt::Key::Return);
    EXPECT_EQ(hint->text, "按 Return 键关闭");
    EXPECT_FALSE(image->object().activeSelf()) << "no picture given";
    EXPECT_TRUE(close->object().activeSelf());
}

TEST_F(TutorialUIControllerTest, TheCloseHandlerClosesTheManagersTutorial) {
    ASSERT_TRUE(rig->manager().IsTutorialActive());
    // Called directly, since the close goes to the manager and does not depend on the controller
    // being visible.
    controller->OnCloseButtonClicked(); // the controller itself never showed anything
    EXPECT_FALSE(rig->manager().IsTutorialActive());
    EXPECT_FALSE(rig->shown());
    EXPECT_TRUE(rig->log().Contains("教程已关闭"));
}

TEST_F(TutorialUIControllerTest, AClickOnTheShownCloseButtonClosesIt) {
    controller->ShowTutorial("标题", "说明", nullptr, true, rt::Key::Space);
    // Lets the 0.25 s fade-in finish before the button is clicked.
    rig->Seconds(0.5f);
    ASSERT_TRUE(close->IsInteractable());
    close->Click();
    EXPECT_FALSE(rig->manager().IsTutorialActive());
    // The click ends the manager's tutorial only; the controller's panel stays until HideTutorial
    // is called.
    EXPECT_TRUE(controller->IsVisible()) << "it does not hide itself";
}

} // namespace
