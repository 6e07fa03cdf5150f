#pragma once
// Small helpers the template and scene builders share: a registered template by
// name, a picture on a sorting layer, and an audio source that stays silent until
// its component plays it.
#include "Runtime/Core/ResourceStore.h"

#include <string>

namespace rt {
class AudioSource;
class SceneObject;
class SpriteRenderer;
} // namespace rt

namespace game {

// Null (and the store's error) for a name no template was registered under.
rt::TemplateRef Template(const std::string& name);
// A sprite renderer showing the generated picture `art`.
rt::SpriteRenderer& Picture(rt::SceneObject& o, const char* art, const char* layer, int order);
rt::AudioSource& Quiet(rt::SceneObject& o);

} // namespace game
