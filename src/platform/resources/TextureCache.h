#pragma once
// Textures by resource path ("Textures/UI/Coin"), loaded from PNG once and shared: every image
// and material that names the same picture shows the same texture, so a change shows on all.
// A missing or unreadable picture is said once per path and gives null (callers draw plain colour).
// A loaded texture holds only its size: its pixels are read from the file again when a renderer
// uploads it, and let go once the GPU has them (Texture::reload).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace rt {

class Resources;

class TextureCache {
public:
    // `nearestFilter` keeps pixel art sharp; the same path may be asked for both ways.
    static TexturePtr Load(Resources& resources, std::string_view path, bool nearestFilter = false,
                           std::string* why = nullptr);
    static void Clear();

private:
    static std::unordered_map<std::string, TexturePtr>& Cache();
};

}  // namespace rt
