/*
 * Adds a records button and its panel to the level select screen, with a card for each level
 * listed there and, if the option is on, a row of stars on the level buttons. Build lays
 * everything out from the level plans; saved figures aren't read here but left to the RecordCard
 * and StarRow components, which get the level number and references to the labels and images. The
 * level buttons must already exist, since Build finds them by name. The function it returns brings
 * the button stars up to date.
 */
#include "Content/Scenes/RecordsPanelBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/LevelPlans.h"
#include "Content/UiKit.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/ClockText.h"
#include "Script/LevelControl/RecordCard.h"
#include "Script/LevelControl/StarRow.h"

#include <vector>

namespace game {

namespace {

using ui::kGold;
using ui::kPale;
using ui::Place;

// Canvas units. The panel is as narrow as a phone held upright allows (1,080 units
// there, 966 on the widest phone) and as low as one held sideways (966).
constexpr float kBoxWidth = 940;
constexpr float kCardWidth = 880;
constexpr float kCardHeight = 176;
constexpr float kCardGap = 14;
constexpr float kCardsTop = 130; // under the panel's title
constexpr float kStar = 56;

// Three stars in a row, centred on x; the row is named `name`.
StarRow& Stars(rt::SceneObject& parent, const std::string& name, const Place& place, int levelNumber,
               const StarThresholds& thresholds) {
    auto& row = ui::Node(parent, name, place);
    auto& stars = row.AddComponent<StarRow>();
    stars.levelNumber = levelNumber;
    stars.thresholds = thresholds;
    stars.earnedSprite = GameArt::Sprite("star_earned");
    stars.unearnedSprite = GameArt::Sprite("star_unearned");
    // The row's width is split evenly and each star centred in its share: 192 units for three
    // stars give a step of 64 and centres at 32, 96 and 160.
    const float size = place.size.y, step = place.size.x / StarThresholds::kMaxStars;
    for (int i = 0; i < StarThresholds::kMaxStars; ++i) {
        auto& star = ui::Picture(row, name + std::to_string(i + 1), "star_unearned",
                                 {.anchor = {0, 0.5f},
                                  .pivot = {0.5f, 0.5f},
                                  .position = {step * (static_cast<float>(i) + 0.5f), 0},
                                  .size = {size, size}});
        star.preserveAspect = true;
        stars.stars.emplace_back(&star);
    }
    return stars;
}

void BuildCard(rt::SceneObject& box, const LevelPlan& plan, float top) {
    const std::string name = "RecordCard_" + plan.sceneName;
    auto& card = ui::Panel(box, name,
                           {.anchor = {0.5f, 1},
                            .pivot = {0.5f, 1},
                            .position = {0, -top},
                            .size = {kCardWidth, kCardHeight}},
                           true)
                     .object();
    ui::Label(card, name + "Title", plan.title,
              {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {30, -42}, .size = {560, 56}}, 38, kGold)
        .alignment = rt::TextAlignment::MiddleLeft;
    const float starsWidth = (kStar + 8) * StarThresholds::kMaxStars;
    Stars(card, name + "Stars",
          {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-24, -42}, .size = {starsWidth, kStar}},
          plan.levelNumber, plan.stars);

    auto& figures = card.AddComponent<RecordCard>();
    figures.levelNumber = plan.levelNumber;
    struct Column {
        const char* caption;
        const char* key;
        rt::Ref<rt::TextLabel>* value; // null: a fixed value
    };
    // The pointers lead to the component's own references, so the loop can fill them without
    // naming a figure. Par comes from the plan and is written once, so it has none.
    const Column columns[] = {{"最高分", "Score", &figures.scoreText},
                              {"最快用时", "Time", &figures.timeText},
                              {"标准用时", "Par", nullptr},
                              {"最少失命", "Lives", &figures.livesText}};
    constexpr float kColumn = kCardWidth / 4;
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[i];
        // Centres are measured from the card's middle: with columns 220 wide they are -330, -110,
        // 110 and 330.
        const float x = (static_cast<float>(i) - 1.5f) * kColumn;
        ui::Label(
            card, name + c.key + "Caption", c.caption,
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, -98}, .size = {kColumn - 20, 40}},
            28, kPale, false);
        const bool fixed = c.value == nullptr;
        // A record starts as the placeholder; par shows its time at once, or the placeholder when
        // the plan's par is 0 or less.
        auto& value = ui::Label(
            card, name + c.key + "Text",
            fixed ? (plan.stars.parSeconds > 0 ? ClockText::Of(plan.stars.parSeconds) : RecordCard::kNone)
                  : RecordCard::kNone,
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, -142}, .size = {kColumn - 20, 48}},
            38, fixed ? kPale : kGold);
        if (!fixed)
            *c.value = &value;
    }
}

} // namespace

// A limit of 0 or less reads as "no life lost"; a limit of 2 reads as "at most 2 lives lost". The
// wording for the other two stars is fixed.
std::string RecordsPanelBuilder::Legend(const StarThresholds& thresholds) {
    const std::string lives = thresholds.livesLostAtMost <= 0
                                  ? "不失一命"
                                  : "失命不超过 " + std::to_string(thresholds.livesLostAtMost);
    return "一星 完成　二星 " + lives + "　三星 标准用时内完成";
}

std::function<void()> RecordsPanelBuilder::Build(rt::SceneObject& canvas, rt::SceneObject& levelColumn) {
    // Pointers, not copies: they rely on the table behind LevelPlans::All() staying in place until
    // Build returns.
    std::vector<const LevelPlan*> levels;
    for (const LevelPlan& plan : LevelPlans::All())
        if (plan.onLevelSelect)
            levels.push_back(&plan);

    // Each button's stars sit at its right end, under its label, so they hide with
    // the label while the level is locked; the label's title moves left to make room.
    // Made only when the option is on: off, the buttons are exactly as they always were.
    std::vector<rt::Ref<rt::SceneObject>> buttonStars;
    if (GameOptions::LevelStars()) {
        constexpr float kRoom = 180, kStarsWidth = 160;
        for (const LevelPlan* plan : levels) {
            const std::string button = "LevelButton_" + plan->sceneName;
            rt::SceneObject* label = nullptr;
            if (rt::SceneObject* o = levelColumn.FindChild(button))
                label = o->FindChild(button + "Label");
            // A plan without a button, or a button without a label, gets no stars; its card in the
            // panel is still made.
            if (!label)
                continue;
            auto& rect = rt::RectTransform::On(*label);
            // Taking 180 off the width and moving the label left by 90 keeps its left edge in
            // place, given a centred pivot. The stars begin 10 past the new right edge and are 160
            // wide, which leaves 10 of the 180 free.
            rect.SetSizeDelta(rect.sizeDelta() - rt::Vec2{kRoom, 0});
            rect.SetAnchoredPosition(rect.anchoredPosition() - rt::Vec2{kRoom / 2, 0});
            buttonStars.emplace_back(&Stars(*label, button + "Stars",
                                            {.anchor = {1, 0.5f},
                                             .pivot = {0, 0.5f},
                                             .position = {10, -2},
                                             .size = {kStarsWidth, 48}},
                                            plan->levelNumber, plan->stars)
                                          .object());
        }
    }

    auto& open = ui::TextButton(canvas, "RecordsButton", "纪录",
                                {.anchor = {0, 0}, .pivot = {0, 0}, .position = {30, 30}, .size = {220, 110}},
                                "button_orange");
    // The height grows with the cards. For three levels cardsBottom is 130 + 3 * 176 + 2 * 14 =
    // 686; below it come a gap of 20, the legend's 44, another 20, the button's 110 and a margin
    // of 30, 910 in all.
    const float cards = static_cast<float>(levels.size());
    const float cardsBottom = kCardsTop + cards * kCardHeight + (cards - 1) * kCardGap;
    const float height = cardsBottom + 20 + 44 + 20 + 110 + 30;
    auto& panel = ui::Modal(canvas, "RecordsPanel", "关卡纪录", height, kBoxWidth);
    auto& box = *panel.FindChild("RecordsPanelBox");
    for (std::size_t i = 0; i < levels.size(); ++i)
        BuildCard(box, *levels[i], kCardsTop + static_cast<float>(i) * (kCardHeight + kCardGap));
    // One legend serves the whole panel and takes its wording from the first level's limits; with
    // no levels it uses default thresholds.
    ui::Label(box, "RecordsLegend", Legend(levels.empty() ? StarThresholds{} : levels.front()->stars),
              {.anchor = {0.5f, 1},
               .pivot = {0.5f, 0.5f},
               .position = {0, -(cardsBottom + 20 + 22)},
               .size = {kCardWidth, 44}},
              28, {0.7f, 0.82f, 0.95f, 0.9f}, false);
    auto& close = ui::TextButton(
        box, "RecordsCloseButton", "返回",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 30}, .size = {340, 110}}, "button_blue");
    panel.SetActive(false);

    // Both click handlers hold this reference and test it on each click, so they do nothing once
    // it is empty.
    rt::Ref<rt::SceneObject> target = &panel;
    open.onClick.Connect([target] {
        if (target)
            target->SetActive(true); // its cards read the records as they show
    });
    close.onClick.Connect([target] {
        if (target)
            target->SetActive(false);
    });
    // Captures its own copy of the list, so it works after Build has returned. If the option was
    // off at build time, the list is empty and the call does nothing; otherwise it shows or hides
    // each row that is still there and refreshes it.
    return [buttonStars] {
        const bool shown = GameOptions::LevelStars();
        for (const rt::Ref<rt::SceneObject>& stars : buttonStars)
            if (rt::SceneObject* o = stars.get()) {
                o->SetActive(shown);
                if (auto* row = o->GetComponent<StarRow>())
                    row->Refresh();
            }
    };
}

} // namespace game
