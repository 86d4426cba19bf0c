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
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rt
