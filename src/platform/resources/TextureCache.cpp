#include "platform/resources/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/resources/Resources.h"

namespace rt {

std::unordered_map<std::string, TexturePtr>& TextureCache::Cache() {
    static std::unordered_map<std::string, TexturePtr> cache;
    return cache;
}

void TextureCache::Clear() {
    Cache().clear();
}

TexturePtr TextureCache::Load(Resources& resources, std::string_view path, bool nearestFilter,
                              std::string* why) {
    std::string key(path);
    key += nearestFilter ? "#nearest" : "#linear";
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second && why) *why = "texture \"" + Resources::Printable(path) + "\" could not be loaded";
        return it->second;
    }
    std::string reason;
    TexturePtr texture;
    const std::filesystem::path file = resources.ResolvePath(path, Resources::kTextureExtensions);
    if (file.empty()) {
        reason = "no texture \"" + Resources::Printable(path) + "\" (a .png) under the asset roots";
    } else {
        auto loaded = std::make_shared<Texture>();
        loaded->name = std::string(path);
        loaded->nearestFilter = nearestFilter;
        if (LoadPng(file, loaded->image, &reason)) {
            // Read through once, so a bad file is said now; the pixels come back from the file
            // when a renderer needs them, and go again once it has them.
            loaded->reload = [file](Image& out) {
                std::string failed;
                if (LoadPng(file, out, &failed)) return true;
                Log::Error("texture: " + failed + "; it is drawn white");
                return false;
            };
            loaded->ReleasePixels();
            texture = std::move(loaded);
        }
    }
    if (!texture) {
        if (why)
            *why = reason;
        else
            Log::Error("texture: " + reason);
    }
    cache.emplace(std::move(key), texture);  // a failure is remembered, so it is said once
    return texture;
}

}  // namespace rt
