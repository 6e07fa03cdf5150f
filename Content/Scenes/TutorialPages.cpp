/*
 * Builds the pages of the first-run tutorial inside the given box and returns them in reading
 * order, each one hidden. A table pairs a page's title and text with a function that draws its
 * pictures. Shared helpers place pictures on one band and captions on a line below it, so the
 * pages look alike. The caller decides which page is shown.
 */
#include "Content/Scenes/TutorialPages.h"

#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"

#include <functional>
#include <string>

namespace game {

namespace {

using ui::Place;

using ui::kGold;
using ui::kPale;
// Caption colours for the fish to eat and the fish to flee.
const rt::Color kGood{0.55f, 1, 0.55f, 1};
const rt::Color kBad{1, 0.5f, 0.45f, 1};

// The box is 920 x 820 canvas units: title on top, a band of pictures, the text
// (room for five lines, which the English takes), then (drawn by the builder) the
// progress bar and the buttons. No text is below 28
// units, which keeps it at 12 px or more on the smallest phone screens.
constexpr float kBandY = -250; // centre of the picture band, from the box's top
// Leaves room for the largest fish: 280 wide is 175 high, so it ends at -337.5, and a caption 44
// high starts at -340.
constexpr float kCaptionY = -362;

// x and y give the centre, measured from the middle of the page's top edge, so y is negative going
// down: y -66 with height 76 covers -28 to -104.
Place At(float x, float y, float w, float h) {
    return {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y}, .size = {w, h}};
}

// The frame's height follows from its width, 230 giving 143.75; the art keeps its own proportions
// inside it.
rt::Image& Fish(rt::SceneObject& page, const std::string& name, const std::string& art, float x, float width,
                rt::Color tint = rt::Color::White()) {
    auto& image = ui::Picture(page, name, art, At(x, kBandY, width, width * 0.625f), tint);
    image.preserveAspect = true;
    return image;
}

// The default width suits three pictures 290 apart, leaving 10 units between captions. Pages with
// two groups pass a larger width.
void Caption(rt::SceneObject& page, const std::string& name, const std::string& text, float x,
             rt::Color color = kPale, float width = 280) {
    ui::Label(page, name, text, At(x, kCaptionY, width, 44), 30, color);
}

rt::SceneObject& Page(rt::SceneObject& box, int index, int count, const std::string& title,
                      const std::string& body) {
    const std::string id = "TutorialPage" + std::to_string(index + 1);
    auto& page = ui::Stretch(box, id);
    ui::Label(page, id + "Title", title, At(0, -66, 860, 76), 52, kGold);
    // The text block covers -387 to -623, starting 3 units below the captions, so a lower caption
    // or a taller block would make them overlap.
    auto& text = ui::Label(page, id + "Text", body, At(0, -505, 860, 236), 32, kPale, false);
    text.lineSpacing = 1.15f;
    // Placed from the bottom edge, level with the builder's progress bar. That bar ends at 280 and
    // this label starts at 290.
    ui::Label(page, id + "Count", std::to_string(index + 1) + " / " + std::to_string(count),
              {.anchor = {0.5f, 0}, .pivot = {0.5f, 0.5f}, .position = {360, 170}, .size = {140, 44}}, 30,
              kPale);
    return page;
}

void Steering(rt::SceneObject& page) {
    auto& stick = ui::Picture(page, "TutorialStick", "disc", At(-290, kBandY + 10, 150, 150));
    // A child of the disc, set off its centre so that the stick looks pushed up and to the right.
    ui::Picture(stick.object(), "TutorialStickKnob", "knob",
                {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {18, 12}, .size = {70, 70}});
    Caption(page, "TutorialStickCaption", "手机：摇杆", -290);

    Fish(page, "TutorialPlayerFish", "player_0", 0, 230);
    Caption(page, "TutorialPlayerCaption", "你的鱼", 0, kGold);

    struct Cap {
        const char* letter;
        float x, y;
    };
    // Offsets from the group's centre. Keys of 60 units stand 66 apart, with W above S as on a
    // keyboard.
    for (const Cap& c : {Cap{"W", 0, 42}, Cap{"A", -66, -24}, Cap{"S", 0, -24}, Cap{"D", 66, -24}}) {
        auto& key = ui::Picture(page, std::string("TutorialKey") + c.letter, "button_grey",
                                At(290 + c.x, kBandY + c.y, 60, 60));
        key.type = rt::ImageType::Sliced;
        key.border = {30, 30, 30, 30};
        key.borderScale = 0.6f;
        ui::Label(key.object(), std::string("TutorialKeyLabel") + c.letter, c.letter,
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 2}, .size = {60, 60}}, 32);
    }
    Caption(page, "TutorialKeysCaption", "WASD / 方向键", 290);
}

// The widths 150, 210 and 280 carry the lesson: the player's fish stands between one it can eat
// and one it must flee.
void Eating(rt::SceneObject& page) {
    Fish(page, "TutorialSmallFish", "fish_1", -290, 150);
    Caption(page, "TutorialSmallCaption", "小鱼：吃掉！", -290, kGood);
    Fish(page, "TutorialPlayerFish", "player_0", 0, 210);
    Caption(page, "TutorialPlayerCaption", "你", 0, kGold);
    Fish(page, "TutorialBigFish", "fish_5", 290, 280);
    Caption(page, "TutorialBigCaption", "大鱼：快躲开！", 290, kBad);
}

// The hearts stand at -360, -255 and -150, so the middle one is right above the caption at -255.
void Lives(rt::SceneObject& page) {
    const char* hearts[] = {"heart_full", "heart_full", "heart_hollow"};
    for (int i = 0; i < 3; ++i)
        ui::Picture(page, "TutorialHeart" + std::to_string(i + 1), hearts[i],
                    At(-360 + i * 105.0f, kBandY, 92, 92));
    Caption(page, "TutorialHeartsCaption", "右上角：剩余生命", -255, kPale, 360);
    // The red flash of a hit, as the fish shows while it cannot be hurt.
    Fish(page, "TutorialHurtFish", "player_0", 240, 230, {1, 0.45f, 0.45f, 1});
    Caption(page, "TutorialHurtCaption", "受伤后短暂无敌", 240, kPale, 360);
}

void Satiety(rt::SceneObject& page) {
    auto& gauge = ui::Bar(page, "TutorialGauge", At(-150, kBandY - 20, 520, 40), {0.35f, 0.95f, 0.45f, 1});
    // The bar's fill and the 70/100 in the label below are set separately, so change both
    // together.
    gauge.SetValue(0.7f);
    ui::Label(page, "TutorialGaugeText", "饱腹: 70/100", At(-150, kBandY + 40, 520, 44), 32, kPale);
    Caption(page, "TutorialGaugeCaption", "吃鱼让饱腹值上涨", -150, kPale, 420);
    ui::Picture(page, "TutorialEventBadge", "event_badge", At(290, kBandY, 150, 150));
    Caption(page, "TutorialEventCaption", "满了：特殊事件", 290, kGold);
}

struct PageContent {
    const char* title;
    const char* body;
    std::function<void(rt::SceneObject&)> pictures;
};

} // namespace

std::vector<rt::SceneObject*> TutorialPages::Build(rt::SceneObject& box) {
    const PageContent contents[] = {
        {"怎样游动",
         "电脑上，鱼会游向鼠标指针；按 M 键改用 WASD "
         "或方向键。\n手机上，用左下角的摇杆游动，按住「冲刺」游得更快。\n随"
         "时按 Esc 暂停或继续。",
         Steering},
        {"能吃哪些鱼",
         "等级不高于你的鱼都能吃，和你一样大的也行。\n每吃几条鱼就升一级，身体变大，能吃的鱼更多。\n吃鱼得分"
         "，分数"
         "达到左上角的目标就过关。",
         Eating},
        {"生命与无敌",
         "被比你大的鱼碰到，就会失去一条生命。\n受伤后鱼会闪红光，短暂无敌，趁机游开；\n每关开头也有几秒保护"
         "。生命用"
         "完，游戏结束。",
         Lives},
        {"饱腹值与事件",
         "每吃一条鱼，屏幕上方的饱腹值就会上涨。\n饱腹值满了会触发特殊事件，上方显示名称和剩余时间；\n「Ready"
         "..."
         "」之后规则改变，第一次遇到时会有说明。",
         Satiety},
    };
    // Taken from the table, so a page added there also updates the "1 / 4" counters.
    const int count = static_cast<int>(std::size(contents));
    std::vector<rt::SceneObject*> pages;
    for (int i = 0; i < count; ++i) {
        rt::SceneObject& page = Page(box, i, count, contents[i].title, contents[i].body);
        contents[i].pictures(page);
        page.SetActive(false);
        // The order of this list is the order of the tutorial's steps: the builder adds the pages
        // to the tutorial system as they come.
        pages.push_back(&page);
    }
    return pages;
}

} // namespace game
