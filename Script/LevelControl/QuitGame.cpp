/*
 * Connects a button on the same object to rt::Quit; without a button, ExitGame can still be called
 * directly.
 */
#include "Script/LevelControl/QuitGame.h"

#include "Runtime/Core/Host.h"
#include "Runtime/UI/Button.h"

namespace game {

void QuitGame::OnStart() {
    if (auto* button = GetComponent<rt::Button>())
        button->onClick.Connect(*this, [this] { ExitGame(); });
}

void QuitGame::ExitGame() { rt::Quit(); }

} // namespace game
