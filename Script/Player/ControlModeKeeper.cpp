#include "Script/Player/ControlModeKeeper.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/Player/PlayerController.h"

namespace game {

namespace {

// A pale cyan, apart from the gold of points and the green of satiety.
constexpr rt::Color kAnnouncementColor{0.7f, 0.95f, 1, 1};

} // namespace

std::optional<bool>& ControlModeKeeper::chosenPointer() {
    static std::optional<bool> chosen;
    return chosen;
}

std::string ControlModeKeeper::Describe(const PlayerController& p) {
    if (p.useJoystickControl)
        return "操作：摇杆";
    return p.IsUsingMouseControl() ? "操作：鼠标（按 M 切换键盘）" : "操作：键盘（按 M 切换鼠标）";
}

std::string ControlModeKeeper::Announcement(const PlayerController& p) {
    return p.IsUsingMouseControl() ? "操作：鼠标" : "操作：键盘";
}

void ControlModeKeeper::OnStart() {
    PlayerController* p = player.get();
    if (p && !p->useJoystickControl && chosenPointer() && *chosenPointer() != p->IsUsingMouseControl())
        p->SetControlMode(*chosenPointer());
    if (p)
        seenToggles = p->controlModeToggles();
    Show();
}

void ControlModeKeeper::EveryFrame() {
    PlayerController* p = player.get();
    if (!p || p->useJoystickControl)
        return;
    // The toggle runs in the player's own frame update. Only a toggle is the player's
    // choice: a mode set from code (a test, a tool) must not outlive its scene.
    if (p->controlModeToggles() != seenToggles) {
        seenToggles = p->controlModeToggles();
        chosenPointer() = p->IsUsingMouseControl();
        // Said where the player is looking, so a stray M does not leave the fish
        // steering in a way nobody asked for without a word.
        if (auto* texts = rt::FindFirst<FloatingTextManager>())
            texts->ShowCustomText(Announcement(*p), kAnnouncementColor);
    }
    Show();
}

void ControlModeKeeper::Show() {
    PlayerController* p = player.get();
    if (rt::TextLabel* l = label.get(); l && p) {
        std::string text = Describe(*p);
        if (l->text != text)
            l->text = std::move(text);
    }
}

} // namespace game
