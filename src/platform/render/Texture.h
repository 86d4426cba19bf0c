#pragma once
// A texture: the pixels in memory and, once the renderer has seen it, their copy on the GPU.
// Shared by every material and sprite that shows it: change the pixels, bump `version`, and
// every user shows the new picture on the next frame.
//
// A texture that can get its pixels back (`reload`: read the file again, or draw them again)
// keeps only its size in memory once the GPU has the pixels: a screenshot reads the GPU's copy,
// and a GL context that has never seen the texture (or a new version of it) asks for the pixels
// again. One whose pixels are changed in memory must have no `reload`, or the change is lost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace rt {

struct Texture {
    std::string name;
    Image image;                 // the size always; the pixels while they are needed (see above)
    bool nearestFilter = false;  // pixel art keeps its hard edges
    bool repeat = false;
    uint32_t version = 1;  // bump after changing `image`
    // Fills an image with the pixels again; false (the reason said by the source) when it cannot.
    std::function<bool(Image&)> reload;

    // Owned by the renderer.
    uint32_t gpuId = 0;
    uint32_t gpuVersion = 0;
    // Which GL context gpuId lives in, and which object it was made for: a copy or a moved-to
    // texture gets its own GPU copy, and only the object it was made for hands it back.
    uint64_t gpuContext = 0;
    const Texture* gpuSelf = nullptr;

    bool HasPixels() const { return image.HasPixels(); }
    // Lets the pixels go (keeping the size) when `reload` can bring them back.
    void ReleasePixels();
    // The pixels in memory again: true when they are there (or came back). A source that fails
    // is dropped, so the failure is said once and the texture then draws white.
    bool RestorePixels();

    // Hands the GPU copy back to the renderer that made it (freed at its next frame).
    ~Texture();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rt
