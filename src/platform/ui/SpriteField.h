#pragma once
// Scene files give an image's sprite as a texture path ("Textures/UI/Coin"), or as
// {"texture": path-or-object, "uvMin": [u, v], "uvMax": [u, v]} for a part of a texture.
#include "platform/resources/TextureField.h"
#include "platform/ui/Sprite.h"

namespace rt {

template <>
struct FieldCodec<Sprite> {
    static constexpr bool kNullable = true;
    static std::string Describe(const TypeRegistry&) { return "texture path or {texture, uvMin, uvMax}"; }
    static FieldRead Read(const nlohmann::json& value, Sprite& out, const FieldContext& context,
                          std::string& why) {
        Sprite sprite;
        if (value.is_object() && value.contains("texture")) {
            if (!fieldcodec::ReadTexture(value["texture"], sprite.texture, context, why))
                return FieldRead::Failed;
            const std::pair<const char*, glm::vec2*> corners[] = {{"uvMin", &sprite.uvMin},
                                                                  {"uvMax", &sprite.uvMax}};
            for (const auto& [key, uv] : corners) {
                if (!value.contains(key)) continue;
                if (!fieldcodec::ReadFloats(value[key], &uv->x, 2, why)) {
                    why = std::string("\"") + key + "\": " + why;
                    return FieldRead::Failed;
                }
            }
        } else if (!fieldcodec::ReadTexture(value, sprite.texture, context, why)) {
            return FieldRead::Failed;
        }
        out = std::move(sprite);
        return FieldRead::Ok;
    }
};

}  // namespace rt
