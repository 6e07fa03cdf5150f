#include "Script/Event/MirrorObjectManager.h"

#include "Runtime/Core/Random.h"

namespace game {

void MirrorObjectManager::WhenCreated() {
    InitializeHidden();
    if (rt::SceneObject* main = mainObject.get())
        main->SetActive(true);
}

void MirrorObjectManager::InitializeHidden() {
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get())
            o->SetActive(false);
}

void MirrorObjectManager::ShowRandomHidden(int count) {
    if (count <= 0)
        return;
    std::vector<rt::Ref<rt::SceneObject>> hidden;
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get(); o && !o->activeSelf())
            hidden.push_back(ref);
    const int reveal = std::min(count, static_cast<int>(hidden.size()));
    for (int i = 0; i < reveal; ++i) {
        int pick = rt::Random::Range(0, static_cast<int>(hidden.size()));
        if (rt::SceneObject* o = hidden[static_cast<std::size_t>(pick)].get())
            o->SetActive(true);
        hidden.erase(hidden.begin() + pick);
    }
}

void MirrorObjectManager::HideAll() {
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get())
            o->SetActive(false);
}

} // namespace game
