/*
 * Decodes a texture reference from JSON, given as a plain path or as an object with a filter
 * choice, and fetches the picture through the shared cache. The output is written only on success,
 * so a failed read leaves the caller's earlier texture in place.
 */
#include "platform/resources/TextureField.h"

#include "platform/resources/Resources.h"

namespace rt::fieldcodec {

bool ReadTexture(const nlohmann::json& value, TexturePtr& out, const FieldContext& context,
                 std::string& why) {
    // Null needs no resources, so it succeeds even where textures cannot be loaded.
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    std::string path;
    bool nearest = false;
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object() && value.contains("path") && value["path"].is_string()) {
        path = value["path"].get<std::string>();
        if (value.contains("nearest")) {
            if (!value["nearest"].is_boolean()) {
                why = Expected("\"nearest\": true or false", value["nearest"]);
                return false;
            }
            nearest = value["nearest"].get<bool>();
        }
    } else {
        why = Expected("a texture path or {\"path\": ..., \"nearest\": ...}", value);
        return false;
    }
    Resources* resources = context.GetResources();
    if (resources == nullptr) {
        why = "textures cannot be loaded here (no resources)";
        return false;
    }
    // Passing why makes the cache hand its reason back, for cached failures too.
    TexturePtr texture = TextureCache::Load(*resources, path, nearest, &why);
    if (!texture) return false;
    out = std::move(texture);
    return true;
}

}  // namespace rt::fieldcodec
