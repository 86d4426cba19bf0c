#pragma once
// A texture: the pixels in memory and, once the renderer has seen it, their copy on the GPU.
// Shared by every material and sprite that shows it: change the pixels, bump `version`, and
// every user shows the new picture on the next frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace rt {

struct Texture {
    std::string name;
    Image image;
    bool nearestFilter = false;  // pixel art keeps its hard edges
    bool repeat = false;
    uint32_t version = 1;  // bump after changing `image`

    // Owned by the renderer.
    uint32_t gpuId = 0;
    uint32_t gpuVersion = 0;
    // Which GL context gpuId lives in, and which object it was made for: a copy or a moved-to
    // texture gets its own GPU copy, and only the object it was made for hands it back.
    uint64_t gpuContext = 0;
    const Texture* gpuSelf = nullptr;

    // Hands the GPU copy back to the renderer that made it (freed at its next frame).
    ~Texture();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rt
