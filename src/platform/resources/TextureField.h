#pragma once
// Scene files name textures by resource path: "texture": "Textures/UI/Coin", or
// {"path": "Textures/Character/Pattern00", "nearest": true} for pixel art.
#include "platform/resources/TextureCache.h"
#include "platform/scene/FieldCodec.h"

namespace rt {

namespace fieldcodec {
// Reads a texture reference (string or {"path", "nearest"}); null JSON gives null and true.
bool ReadTexture(const nlohmann::json& value, TexturePtr& out, const FieldContext& context, std::string& why);
}  // namespace fieldcodec

template <>
struct FieldCodec<TexturePtr> {
    static constexpr bool kNullable = true;
    static std::string Describe(const TypeRegistry&) { return "texture path"; }
    static FieldRead Read(const nlohmann::json& value, TexturePtr& out, const FieldContext& context,
                          std::string& why) {
        return fieldcodec::ReadTexture(value, out, context, why) ? FieldRead::Ok : FieldRead::Failed;
    }
};

}  // namespace rt
