#pragma once
// A picture stretched (nearest pixel) past the edges of the software renderer's
// target, drawn as that renderer draws it: SDL stretches the whole picture into a
// scratch surface as large as the stretched picture, then blits that. Only the part
// of that scratch surface inside the target is made here, with SDL's own stepping,
// and drawn unstretched, so the pixels are the same without a scratch surface of the
// whole stretched size (a magnified background made one of 25 MB every frame) or a
// renderer copy of the whole picture.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Color32.h"

#include <SDL_rect.h>

#include <vector>

struct SDL_Renderer;

namespace rt {

class Texture;

class StretchedBlit {
public:
    // Whether SDL would stretch this draw through a scratch surface: sizes differ and
    // the placed rectangle (target pixels) leaves the target's `bounds`.
    static bool Applies(const SDL_Rect& source, const SDL_Rect& placed, const SDL_Rect& bounds);
    // The part of the stretched picture inside `clip`, rows top down; `source` in
    // rows top down. False when none of it is inside.
    static bool Part(const Texture& texture, const SDL_Rect& source, const SDL_Rect& placed,
                     const SDL_Rect& clip, SDL_Rect& part, std::vector<Color32>& pixels);
    // Applies, then draws the part onto the renderer's target 1:1, as SDL blits its
    // scratch surface (blended, tinted).
    static bool Draw(SDL_Renderer& renderer, const Texture& texture, const RectInt& source,
                     const SDL_FRect& dest, Color32 tint);
};

} // namespace rt
