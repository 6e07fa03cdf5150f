#pragma once
// Pictures of the UI demo page, painted in code: rounded panels and buttons (made
// for nine-slice drawing), discs for the on-screen stick, hearts and a gift box.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Texture.h"

#include <memory>

namespace demo {

class DemoUIArt final {
public:
    // A rounded box `size` pixels square with corners of `radius`, filled top to
    // bottom from `top` to `bottom` and edged by `edge`; slice it at radius + edge width.
    static std::shared_ptr<rt::Texture> RoundedBox(int size, float radius, rt::Color top, rt::Color bottom,
                                                   rt::Color edge, float edgeWidth);
    static std::shared_ptr<rt::Texture> Disc(int size, rt::Color fill, rt::Color ring, float ringWidth);
    static std::shared_ptr<rt::Texture> Heart(int size, bool full);
    static std::shared_ptr<rt::Texture> GiftBox(int size);
};

} // namespace demo
