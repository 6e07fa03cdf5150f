#pragma once
// The held state of keys, pointers and pads, read and written by InputTap.
#include "Runtime/Input/InputTap.h"

namespace rt::held {

void CaptureKeys(HeldInput& into);
void RestoreKeys(const HeldInput& from);
void CapturePads(HeldInput& into);
void RestorePads(const HeldInput& from);

} // namespace rt::held
