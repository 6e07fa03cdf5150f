/*
 * Spares the builders repeated setup: two of the helpers add a component to the given object,
 * configure it and hand back a reference, so the caller can go on adjusting the same component in
 * place.
 */
#include "Content/TemplateKit.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Render/SpriteRenderer.h"

namespace game {

rt::TemplateRef Template(const std::string& name) { return rt::ResourceStore::Instance().FindTemplate(name); }

rt::SpriteRenderer& Picture(rt::SceneObject& o, const char* art, const char* layer, int order) {
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.sprite = GameArt::Sprite(art);
    sr.SetSortingLayer(layer);
    sr.sortingOrder = order;
    return sr;
}

rt::AudioSource& Quiet(rt::SceneObject& o) {
    auto& audio = o.AddComponent<rt::AudioSource>();
    audio.playOnCreation = false;
    return audio;
}

} // namespace game
