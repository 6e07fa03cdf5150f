#pragma once
// The audio keepers every scene carries: the audio manager (with the menu's
// track played across the menu and the level select), the global volumes, the
// volume watchdog and the memory monitor. The first scene's keepers survive; a
// later scene's copies remove themselves.
namespace rt {
class Scene;
}

namespace game {

class SceneAudio final {
public:
    static void Add(rt::Scene& scene);
};

} // namespace game
