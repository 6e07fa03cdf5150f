#pragma once
// Ends the application; bound to a menu's quit button.
#include "Runtime/Core/Component.h"

namespace game {

class QuitGame final : public rt::Component {
public:
    void ExitGame();

protected:
    void OnStart() override;
};

} // namespace game
