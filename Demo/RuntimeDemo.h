#pragma once
// The runtime's own demo scene, "RuntimeDemo", shown until the game scenes exist.

namespace demo {
void RegisterRuntimeDemo();
}
