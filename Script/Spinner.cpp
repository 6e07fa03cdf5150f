/*
 * Turns its object by degreesPerSecond times the frame time, whatever the frame rate.
 */
#include "Script/Spinner.h"

#include "Runtime/Core/Time.h"

namespace game {

void Spinner::EveryFrame() {
    transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * rt::Time::deltaTime());
}

} // namespace game
