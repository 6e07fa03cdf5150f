#include "Script/Player/ControlModeKeeper.h"

#include "Runtime/UI/TextLabel.h"
#include "Script/Player/PlayerController.h"

namespace game {

std::optional<bool>& ControlModeKeeper::chosenPointer() {
    static std::optional<bool> chosen;
    return chosen;
}

std::string ControlModeKeeper::Describe(const PlayerController& p) {
    if (p.useJoystickControl)
        return "操作：摇杆";
    return p.IsUsingMouseControl() ? "操作：鼠标（按 M 切换键盘）" : "操作：键盘（按 M 切换鼠标）";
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
