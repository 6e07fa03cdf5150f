#pragma once
// What the menu screens share: the camera over a sea backdrop, the scene-kind
// classifier and the scene fades.
#include <string>

namespace rt {
class Scene;
class SceneObject;
} // namespace rt

namespace game {

class MenuSceneBase final {
public:
    // The menu screens' sea picture and music.
    static constexpr const char* kBackdropArt = "bg_lagoon";
    static constexpr const char* kMusic = "music_menu";
    // How long the menu screens darken before the next scene loads.
    static constexpr float kFadeOutSeconds = 0.5f;

    // The main camera and a background picture that covers the view at any aspect.
    static void Backdrop(rt::Scene& scene, const std::string& art);
    // A few still fish at the sides of the view, clear of a centred column of buttons.
    static void SideFish(rt::Scene& scene);
    // The persistent SceneTypeManager (its first copy stays) and an object with
    // this scene's SceneTransitionManager; returns that object.
    static rt::SceneObject& Systems(rt::Scene& scene, const std::string& name);
};

} // namespace game
