#pragma once
// The pages of the first-run tutorial, each a full-size child of the tutorial's
// box: a title, pictures, a few lines of text and the page count. Their English is
// in docs/TUTORIALS.md.
#include <vector>

namespace rt {
class SceneObject;
}

namespace game {

class TutorialPages final {
public:
    // Built inactive, in order; the tutorial shows one at a time.
    static std::vector<rt::SceneObject*> Build(rt::SceneObject& box);
};

} // namespace game
