#include "Script/Puzzle/GapHint.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Puzzle/Gap.h"

namespace game {

void GapHint::OnStart() { shown = TryShow(); }

// The pairing may come after the gap starts; keep trying until it has a box.
void GapHint::EveryFrame() {
    if (!shown)
        shown = TryShow();
}

bool GapHint::TryShow() {
    Gap* gap = GetComponent<Gap>();
    if (!gap || gap->IsFilled())
        return false;
    rt::SceneObject* box = gap->GetCorrespondingBox();
    auto* piece = box ? box->GetComponent<rt::SpriteRenderer>() : nullptr;
    if (!piece || !piece->sprite)
        return false;
    gap->SetTargetSprite(piece->sprite);
    // Above the hole's own picture, which shares its sorting layer.
    if (rt::SpriteRenderer* hint = gap->TargetImageRenderer())
        if (auto* hole = GetComponent<rt::SpriteRenderer>())
            hint->sortingOrder = hole->sortingOrder + 1;
    return true;
}

} // namespace game
