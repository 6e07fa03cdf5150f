/*
 * Turns the game's Chinese text into English when a label is shown, from one table of rows. A text
 * is looked up whole, then with its numbers taken out, then against the rows with "%s", whose
 * parts are translated by calling EnglishText::Of again. If none of these fits, Of splits the text
 * into runs of Chinese and other characters and looks up each Chinese run by itself. The lookup
 * tables are built on first use and hold views of, or pointers to, the rows. Text that no row
 * covers comes through unchanged.
 */
#include "Content/EnglishText.h"

#include "Runtime/UI/Text/Utf8.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

namespace {

// In both texts "{}" stands for a number and "%s" for a part that is translated in turn. They are
// filled by position, so the English must name them in the same order as the Chinese.
struct Row {
    const char* chinese;
    const char* english;
};

// Chinese as the game writes it, English as the label shows it. The tutorials' English
// is docs/TUTORIALS.md's, broken into lines that fit their cards.
constexpr Row kRows[] = {
    // Menu
    {"小鱼大冒险", "Little Fish Quest"},
    {"吃掉小鱼 · 长成大鱼 · 闯过三关", "Eat small fish · Grow big · Beat three levels"},
    {"已通关 · 三关总分 {}", "Game cleared · Total score {}"},
    {"继续 · 第 {} 关", "Continue · Level {}"},
    {"开始游戏", "Start Game"},
    {"选择关卡", "Levels"},
    {"设置", "Settings"},
    {"退出", "Quit"},
    // Level select
    {"返回", "Back"},
    {"清除全部存档", "Clear All Data"},
    {"清除全部存档？", "Clear all saved data?"},
    {"关卡进度、音量和教程记录都会被删除", "Progress, volumes and tips seen will all be deleted"},
    {"此操作无法撤销", "This cannot be undone"},
    {"全部删除", "Delete All"},
    {"取消", "Cancel"},
    {"完成上一关后解锁", "Complete the previous level to unlock"},
    {"宽容模式: 开", "Forgiving: On"},
    {"宽容模式: 关", "Forgiving: Off"},
    {"已完成", "Completed"},
    {"已解锁", "Unlocked"},
    {"已锁定", "Locked"},
    // Records
    {"纪录", "Records"},
    {"关卡纪录", "Level Records"},
    {"最高分", "Best Score"},
    {"最快用时", "Best Time"},
    {"标准用时", "Par Time"},
    {"最少失命", "Fewest Lost"},
    {"失命", "Lost"},
    {"本次", "This run"},
    {"不失一命", "no life lost"},
    {"失命不超过 {}", "{} lives lost at most"},
    {"一星 完成　二星 %s　三星 标准用时内完成", "1 star: complete   2: %s   3: under par time"},
    {"首次完成！纪录已记下", "First time complete! Records kept"},
    {"%s首次完成！纪录已记下", "%s: first time complete! Records kept"},
    {"新纪录！%s", "New record! %s"},
    {"%s新纪录！%s", "%s: new record! %s"},
    // The records a completion beat, as the notice lists them.
    {"最高分、最快用时", "Score and time"},
    {"最高分、最少失命", "Score and lives"},
    {"最快用时、最少失命", "Time and lives"},
    {"最高分、最快用时、最少失命", "Score, time and lives"},
    {"%s、%s", "%s, %s"},
    {"第{}关", "Level {}"},
    {"第一关", "Level 1"},
    {"第二关", "Level 2"},
    {"第三关", "Level 3"},
    {"第四关", "Level 4"},
    {"第五关", "Level 5"},
    {"第六关", "Level 6"},
    {"第七关", "Level 7"},
    {"第八关", "Level 8"},
    {"第九关", "Level 9"},
    {"关卡星级", "Level stars"},
    {"选关按钮上显示星级", "Stars on the level buttons"},
    // Replays
    {"回放", "Replay"},
    {"退出回放", "Leave"},
    {"回放 · %s · 回放中 · 得分 %s", "Replay · %s · playing · score %s"},
    {"回放 · %s · 已暂停 · 得分 %s", "Replay · %s · paused · score %s"},
    {"回放 · %s · 回放结束 · 得分 %s", "Replay · %s · over · score %s"},
    {"这段回放来自另一个版本的游戏，无法播放", "This replay is from another version of the game"},
    {"还没有保存这一关的回放", "No replay of this level is kept yet"},
    {"回放文件已损坏，无法播放", "The replay file is damaged: it cannot be played"},
    {"保存回放", "Keep replays"},
    {"每关最高分的一局，选关处回放", "Each level's best run, to watch"},
    // Levels
    {"第一关 · 珊瑚浅滩", "Level 1 · Coral Shoals"},
    {"第二关 · 海藻森林", "Level 2 · Kelp Forest"},
    {"第三关 · 幽暗海沟", "Level 3 · Dark Trench"},
    {"大鱼腹中", "Inside the Big Fish"},
    // HUD
    {"分数", "Score"},
    {"目标", "Goal"},
    {"等级", "Level"},
    {"时间", "Time"},
    {"事件", "Events"},
    {"饱腹: {}/{}", "Satiety: {}/{}"},
    {"冲刺", "Sprint"},
    {"射击", "Shoot"},
    // Events as the event bar names them
    {"盲盒", "Blind Box"},
    {"拼图", "Puzzle"},
    {"镜子", "Mirror"},
    {"加速", "Speed-up"},
    {"反向", "Reversed"},
    {"卡顿", "Stutter"},
    {"恶霸", "Bully"},
    {"以小吃大", "Small Eats Big"},
    {"材质", "Material"},
    {"未知事件", "Unknown"},
    // Panels
    {"暂停", "Pause"},
    {"继续", "Resume"},
    {"重新开始", "Restart"},
    {"游戏结束", "Game Over"},
    {"被大鱼吃掉了！", "Eaten by a bigger fish!"},
    {"被鱼雷击中了！", "Hit by a torpedo!"},
    {"被恶霸鱼吃掉了！", "Eaten by the bully fish!"},
    {"通关！", "You Made It!"},
    {"关卡完成！", "Level Complete!"},
    {"三关总计", "All three levels"},
    {"用时", "Time"},
    {"吃鱼", "Fish"},
    {"返回菜单", "Main Menu"},
    {"下一关", "Next Level"},
    {"再玩一次", "Play Again"},
    {"操作：摇杆", "Stick control"},
    {"操作：鼠标（按 M 切换键盘）", "Mouse control (M for keyboard)"},
    {"操作：键盘（按 M 切换鼠标）", "Keyboard control (M for mouse)"},
    {"操作：鼠标", "Mouse control"},
    {"操作：键盘", "Keyboard control"},
    // Settings
    {"更多选项", "More Options"},
    {"语言", "Language"},
    {"音效: {}%", "Effects: {}%"},
    {"灵敏度: {}%", "Speed: {}%"},
    {"控制方式", "Controls"},
    {"下次进入关卡时生效", "From the next level on"},
    {"鼠标", "Mouse"},
    {"键盘", "Keys"},
    {"摇杆", "Stick"},
    {"摇杆位置", "Stick position"},
    {"浮动：在左半屏按下处出现", "Floating: under your left thumb"},
    {"固定", "Fixed"},
    {"浮动", "Floating"},
    {"宽容模式", "Forgiving mode"},
    {"生命不会用完，游戏不会结束", "Lives never run out; play goes on"},
    {"体型提示", "Size cue"},
    {"尖刺会吃你，柔光可以吃", "Spiky: danger; glowing: food"},
    {"大号文字", "Large text"},
    {"关卡开始时生效", "Applies when a level starts"},
    {"震动", "Rumble"},
    {"失去生命或被吞下时震动", "When hit or swallowed"},
    {"关", "Off"},
    {"开", "On"},
    // Controller hints
    {"十字键", "D-pad"},
    {"选择", "Select"},
    {"确定", "OK"},
    // First-run tutorial
    {"上一页", "Back"},
    {"下一页", "Next"},
    {"怎样游动", "How to swim"},
    {"能吃哪些鱼", "Which fish you may eat"},
    {"生命与无敌", "Lives and invincibility"},
    {"饱腹值与事件", "Satiety and events"},
    {"手机：摇杆", "Phone: the stick"},
    {"你的鱼", "Your fish"},
    {"WASD / 方向键", "WASD / arrow keys"},
    {"小鱼：吃掉！", "Small fish: eat it!"},
    {"你", "You"},
    {"大鱼：快躲开！", "Big fish: get away!"},
    {"右上角：剩余生命", "Top right: lives left"},
    {"受伤后短暂无敌", "Invincible for a moment"},
    {"吃鱼让饱腹值上涨", "Eating fills it"},
    {"满了：特殊事件", "Full: an event"},
    {"电脑上，鱼会游向鼠标指针；按 M 键改用 WASD "
     "或方向键。\n手机上，用左下角的摇杆游动，按住「冲刺」游得更快。\n随"
     "时按 Esc 暂停或继续。",
     "On a computer the fish swims toward the mouse pointer;\npress M to use WASD or the arrow keys "
     "instead.\n"
     "On a phone, swim with the stick at the bottom left,\nand hold Sprint to swim faster.\n"
     "Press Esc at any time to pause or resume."},
    {"等级不高于你的鱼都能吃，和你一样大的也行。\n每吃几条鱼就升一级，身体变大，能吃的鱼更多。\n吃鱼得分，分"
     "数达到左"
     "上角的目标就过关。",
     "You can eat any fish whose level is not above yours,\neven one as big as you. Every few fish you level "
     "up:\n"
     "you grow and can eat more kinds of fish.\nEating scores points; reach the target at the top left\n"
     "to complete the level."},
    {"被比你大的鱼碰到，就会失去一条生命。\n受伤后鱼会闪红光，短暂无敌，趁机游开；\n每关开头也有几秒保护。生"
     "命用完，游"
     "戏结束。",
     "A fish bigger than you that touches you costs a life.\nAfter a hit your fish flashes red and cannot be "
     "hurt\n"
     "for a moment: use it to get away; every level also\nstarts with a few protected seconds.\n"
     "When the lives run out, the game is over."},
    {"每吃一条鱼，屏幕上方的饱腹值就会上涨。\n饱腹值满了会触发特殊事件，上方显示名称和剩余时间；\n「Ready..."
     "」之后规"
     "则改变，第一次遇到时会有说明。",
     "Every fish you eat fills the satiety gauge at the top\nof the screen. When it is full a special event "
     "starts:\n"
     "its name and the time left appear at the top; after\n\"Ready...\" the rules change, and the first time "
     "you\n"
     "meet an event a tip explains it."},
    // Tips
    {"知道了", "Got it"},
    {"按 Space 键关闭", "Press Space to close"},
    {"教程将自动关闭", "Closes by itself"},
    {"新事件：盲盒", "New event: Blind box"},
    {"新事件：拼图", "New event: Puzzle"},
    {"新事件：镜子", "New event: Mirror"},
    {"新事件：鱼群加速", "New event: Fish speed-up"},
    {"新事件：反向", "New event: Reversed"},
    {"新事件：卡顿", "New event: Stutter"},
    {"新事件：恶霸鱼", "New event: Bully fish"},
    {"新事件：以小吃大", "New event: Small eats big"},
    {"新事件：加速", "New event: Speed boost"},
    {"新事件：材质丢失", "New event: Material loss"},
    {"升级进度", "Level progress"},
    {"饱腹值过半", "Satiety past half"},
    {"所有鱼都变成了你的模样，看不出大小！\n碰到才会现出原形，也可能是条大鱼。\n能吃的小鱼会躲着你游。",
     "Every fish now looks like you: you cannot\ntell their size! Touching one shows its true\n"
     "form, and it may be a big one. Small fish\nthat you could eat swim away from you."},
    {"关卡里出现了缺口和拼块。\n把拼块推进它的缺口，每填一个都得分。\n拼图期间不能吃鱼，填满缺口就结束。",
     "Gaps and pieces appear in the level. Push\neach piece into its gap; every filled gap\n"
     "scores. No eating during the puzzle; it\nends when every gap is filled."},
    {"藏在关卡里的镜子现身了。\n留意它们的位置，\n事件结束时镜子会再次消失。",
     "The mirrors hidden in the level appear.\nNote where they are; they vanish again\nwhen the event ends."},
    {"所有鱼都游得快了一倍！\n大鱼冲得更快，早点躲开；\n追小鱼时要更果断。",
     "Every fish swims twice as fast! Big fish\nclose in faster, so dodge early; chase\nsmall fish "
     "decisively."},
    {"操控反过来了：\n往左会向右游，往上会向下游。\n放慢一点，反着操作。",
     "Your steering is reversed: left swims\nright, up swims down. Slow down and\nsteer the other way."},
    {"被鱼群围住时，画面会突然卡住。\n你会留下残影，它能替你吃小鱼并得分。\n卡顿过后，鱼会跳到新位置。",
     "When fish crowd you, the screen suddenly\nfreezes. You leave an afterimage that eats\n"
     "small fish and scores for you. After the\nstutter, the fish jump to new places."},
    {"一条恶霸鱼来抢食，还会撞你！\n用空格键、鼠标左键或「射击」按钮开火，\n多打中几次就能把它赶走。",
     "A bully fish comes to steal your food, and\nit rams you too! Fire with Space, the left\n"
     "mouse button or the Shoot button; hit it a\nfew times to drive it away."},
    {"规则颠倒了：现在只能吃比你大的鱼！\n比你小或和你一样大的鱼反而会伤到你。",
     "The rules are turned around: now you can\nonly eat fish bigger than you! Fish smaller\n"
     "than you, or as big, hurt you instead."},
    {"你的鱼游得更快了！\n趁机多吃几条，\n但别一头撞上大鱼。",
     "Your fish swims faster! Eat as many as you\ncan, but don't ram a big fish."},
    {"关卡里散落着传送方块。\n碰到方块会被传送到另一个方块旁边，\n鱼碰到也一样。",
     "Teleport blocks are scattered through the\nlevel. Touch one and you are sent next to\n"
     "another block; fish are too."},
    {"等级旁的进度条显示离升级还差多少。\n每升一级，你的鱼就长大一些，\n能吃的鱼也更多。",
     "The bar next to your level shows how far\nthe next level is. Each level makes your\n"
     "fish a little bigger, and more fish become\nfood."},
    {"饱腹值满了，特殊事件就会开始。\n事件先倒数「Ready...」，\n随后规则改变，做好准备！",
     "When the gauge is full, a special event\nstarts. It counts down \"Ready...\" first,\n"
     "then the rules change: get ready!"},
};

// Compares with ASCII digits only. The bytes of a Chinese character in UTF-8 all lie above that
// range, so walking a text byte by byte cannot mistake part of a character for a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with each number (digits, maybe a decimal part) as "{}", and the numbers.
std::string Pattern(const std::string& text, std::vector<std::string>& numbers) {
    // For "音效: 80%" the pattern is "音效: {}%" and numbers holds "80"; that pattern is a row, and
    // Fill makes "Effects: 80%" of it. Numbers stay text, so their digits are shown just as they
    // were written.
    std::string pattern;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            pattern += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        // A dot joins the number only when a digit follows, so "3." gives "{}." with the dot kept
        // as text. Just one decimal part is taken: "1.2.3" becomes "{}.{}" with the numbers "1.2"
        // and "3".
        if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1]))
            for (++end; end < text.size() && IsDigit(text[end]);)
                ++end;
        numbers.push_back(text.substr(i, end - i));
        pattern += "{}";
        i = end;
    }
    return pattern;
}

// Puts the numbers back from left to right. When they run out, a further "{}" is copied as it
// stands rather than read past the end of the list.
std::string Fill(std::string_view english, const std::vector<std::string>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english.compare(i, 2, "{}") == 0 && next < numbers.size()) {
            out += numbers[next++];
            // Together with the loop's own step, this passes both characters of the mark.
            ++i;
        } else {
            out += english[i];
        }
    }
    return out;
}

// Views can serve as keys and values because the rows point to string literals, which live as long
// as the program. If two rows have the same Chinese, emplace keeps the first and ignores the later
// one.
const std::unordered_map<std::string_view, std::string_view>& Table() {
    static const auto table = [] {
        std::unordered_map<std::string_view, std::string_view> t;
        for (const Row& row : kRows)
            t.emplace(row.chinese, row.english);
        return t;
    }();
    return table;
}

// The rows whose text has "%s" in it: a part of any text, translated on its own.
const std::vector<const Row*>& WithParts() {
    // Keeps the table's order, which decides between rows when several fit. "新纪录！最高分、最快用时" fits
    // both "新纪录！%s" and the much looser "%s、%s"; the first comes earlier, so the rest is looked up
    // as one part and gives "New record! Score and time".
    static const auto rows = [] {
        std::vector<const Row*> r;
        for (const Row& row : kRows)
            if (std::string_view(row.chinese).find("%s") != std::string_view::npos)
                r.push_back(&row);
        return r;
    }();
    return rows;
}

// The parts of text that the row's "%s" stand for, if the rest of it matches.
bool MatchParts(std::string_view pattern, std::string_view text, std::vector<std::string>& parts) {
    // Cuts the pattern into the fixed pieces around its marks: "%s新纪录！%s" gives an empty piece,
    // "新纪录！" and another empty piece. The pattern must hold at least one "%s", since without it a
    // matching start of the text would be enough to succeed.
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t hole = pattern.find("%s", at);
        pieces.push_back(pattern.substr(at, hole == std::string_view::npos ? hole : hole - at));
        if (hole == std::string_view::npos)
            break;
        at = hole + 2;
    }
    // The first piece is tied to the start of the text; an empty one, from a pattern that begins
    // with "%s", fits any text.
    if (text.substr(0, pieces.front().size()) != pieces.front())
        return false;
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        // The last piece is tied to the end of the text, the ones between take their first
        // occurrence, and there is no going back to try a later one. In "第一关新纪录！最高分" the middle
        // piece is found at byte 9, and the empty last piece at byte 30, the text's end; the parts
        // are "第一关" and "最高分".
        const std::size_t found =
            last ? (text.size() >= pieces[i].size() ? text.size() - pieces[i].size() : std::string_view::npos)
                 : text.find(pieces[i], at + 1);
        // A part must hold at least one byte, so found has to lie beyond at. This also refuses a
        // last piece that would overlap the piece before it.
        if (found == std::string_view::npos || found <= at ||
            text.substr(found, pieces[i].size()) != pieces[i])
            return false;
        parts.emplace_back(text.substr(at, found - at));
        at = found + pieces[i].size();
    }
    return true;
}

// Parts go through Of rather than straight into the text, so a part may be a row, a plain number
// or itself made of parts. The recursion ends because rows with "%s" also hold fixed text, which
// makes each part shorter than the text it came from.
std::string FillParts(std::string_view english, const std::vector<std::string>& parts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english.compare(i, 2, "%s") == 0 && next < parts.size()) {
            out += EnglishText::Of(parts[next++]);
            ++i;
        } else {
            out += english[i];
        }
    }
    return out;
}

// Tries the strictest match first, so a row written for the exact text wins over one with marks.
// Sets found on every path, since the returned text alone does not tell a miss from a hit.
std::string Whole(const std::string& text, bool& found) {
    const auto& table = Table();
    if (auto it = table.find(text); it != table.end()) {
        found = true;
        return std::string(it->second);
    }
    std::vector<std::string> numbers;
    const std::string pattern = Pattern(text, numbers);
    // Without numbers the pattern is the same as the text, which has just been looked up. With
    // them, "第12关" becomes "第{}关" and gives "Level 12".
    if (!numbers.empty())
        if (auto it = table.find(pattern); it != table.end()) {
            found = true;
            return Fill(it->second, numbers);
        }
    // "回放 · 第一关 · 回放中 · 得分 120" is found here: its parts are "第一关" and "120", and the result is
    // "Replay · Level 1 · playing · score 120".
    for (const Row* row : WithParts()) {
        // A fresh list for each row, because a failed match may already have added some parts.
        std::vector<std::string> parts;
        if (MatchParts(row->chinese, text, parts)) {
            found = true;
            return FillParts(row->english, parts);
        }
    }
    found = false;
    return text;
}

} // namespace

// Steps by the decoded length, so each test starts on a character and not in the middle of its
// bytes. Empty text holds no Chinese.
bool EnglishText::HoldsChinese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const rt::utf8::CodePoint c = rt::utf8::Decode(text, i);
        if (rt::utf8::IsCjk(c.value))
            return true;
        i += c.length;
    }
    return false;
}

std::string EnglishText::Of(const std::string& text) {
    // Numbers and text already in English leave here unchanged, which also ends the recursion from
    // FillParts for such parts.
    if (!HoldsChinese(text))
        return text;
    bool found = false;
    std::string english = Whole(text, found);
    if (found)
        return english;
    // Made of parts: each run of Chinese on its own, the rest kept.
    std::string out;
    // "分数 120" has no row of its own, with or without its number. It splits into "分数", which gives
    // "Score", and " 120", which is kept, so the label reads "Score 120".
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        const bool chinese = rt::utf8::IsCjk(rt::utf8::Decode(text, i).value);
        // The scan starts at the run's own first character, which matches its own kind, so a run
        // is never empty and the outer loop moves on.
        while (end < text.size()) {
            const rt::utf8::CodePoint c = rt::utf8::Decode(text, end);
            if (rt::utf8::IsCjk(c.value) != chinese)
                break;
            end += c.length;
        }
        const std::string part = text.substr(i, end - i);
        // Calls Whole and not Of: a text that is one unknown run of Chinese would come back to Of
        // unchanged and recurse without end. A run that is not found stays in Chinese, and found
        // is not looked at again.
        out += chinese ? Whole(part, found) : part;
        i = end;
    }
    return out;
}

} // namespace game
