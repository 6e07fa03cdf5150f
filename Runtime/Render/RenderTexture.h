#pragma once
// An off-screen picture a camera draws into, shown elsewhere (by the UI, for
// instance). Its renderer texture is made on first use and rebuilt after the
// renderer changes; its content then starts blank again.
#include "Runtime/Render/DeviceResource.h"
#include "Runtime/Render/Texture.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class RenderTexture final : public DeviceResource {
public:
    // Null, with a logged error, for a size outside 1..Texture::kMaxSide.
    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = {});
    ~RenderTexture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    FilterMode filter() const { return filter_; }
    void SetFilter(FilterMode mode);

    // Renderer side: the target texture on this renderer; null when refused.
    SDL_Texture* Prepare(SDL_Renderer& renderer);
    // A copy of the current content (null before the first draw).
    std::shared_ptr<Texture> ReadPixels(SDL_Renderer& renderer);
    void ReleaseDevice(SDL_Renderer* renderer) override;
    void Release() { ReleaseDevice(nullptr); }

private:
    RenderTexture(int width, int height, std::string name);

    int width_, height_;
    std::string name_;
    FilterMode filter_ = FilterMode::Point;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

} // namespace rt
