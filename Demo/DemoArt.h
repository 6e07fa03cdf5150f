#pragma once
// Pictures of the runtime's demo scene, painted in code (same pixels every run).
// Fish face left; their pivot is the middle of the picture.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/PixelImage.h"
#include "Runtime/Render/Texture.h"

#include <memory>

namespace demo {

struct FishLook {
    int width = 160, height = 96; // picture size in pixels
    rt::Color body = rt::Color::FromHex(0xFF8A1E);
    rt::Color belly = rt::Color::FromHex(0xFFD27A);
    rt::Color fins = rt::Color::FromHex(0xE0561B);
    rt::Color stripes = rt::Color::White();
    int stripeCount = 0;     // vertical bands across the body
    float bodyHeight = 0.6f; // of the picture's height
    float tailSize = 0.3f;   // of the picture's width
    bool tallFins = false;
    int spots = 0;
};

class DemoArt final {
public:
    static std::shared_ptr<rt::Texture> Background(int width, int height);
    static std::shared_ptr<rt::Texture> SandFloor(int width, int height);
    static std::shared_ptr<rt::Texture> Fish(const FishLook& look);
    static std::shared_ptr<rt::Texture> Seaweed(int width, int height, rt::Color color);
    static std::shared_ptr<rt::Texture> Starfish(int size, rt::Color color);
    static std::shared_ptr<rt::Texture> Jellyfish(int width, int height);
    static std::shared_ptr<rt::Texture> Bubble(int size);

    // The painted picture as a smoothly filtered texture: the last step of every demo picture.
    static std::shared_ptr<rt::Texture> Finish(const rt::PixelImage& image, const char* name);
};

} // namespace demo
