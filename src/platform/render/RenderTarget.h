#pragma once
// An off-screen picture to render into: colour (8 bits a channel with alpha) and a depth buffer
// (none with depthBits 0: a picture that is only copied into and out of).
// Made on the GPU by the renderer the first time it draws into it; read back with
// Renderer::ReadPixels. Changing the size remakes it.
#include <cstdint>

namespace rt {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(int width, int height, int depthBits = 24)
        : width_(width), height_(height), depthBits_(depthBits) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    void SetSize(int width, int height);
    bool Valid() const { return width_ > 0 && height_ > 0; }

    // Owned by the renderer.
    struct Gpu {
        uint32_t framebuffer = 0, colorTexture = 0, depthBuffer = 0;
        int width = 0, height = 0;
        uint64_t context = 0;
    };
    Gpu gpu;
    void ReleaseGpu();

private:
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 24;
};

}  // namespace rt
