#pragma once
// How each kind of scene-set field is read from JSON. FieldCodec<V> exists for every type a
// behaviour may expose to scene files:
//   bool, int, int64_t, float, double, std::string   JSON boolean / integer / number / string
//   glm::vec2, glm::vec3, glm::vec4                   an array of 2, 3 or 4 numbers
//   registered enums                                  the value's name ("PlayBegin") or its number
//   rt::Node*                                         a node path (see SceneLoader.h) or null
//   T* for a component type T                         a node path; the first T on that node
//   rt::BoundHandler                                  {"node": path, "handler": "OnClickPlay"}
//   std::vector of any of these                       a JSON array
// Read() never half-writes: on failure the caller keeps the field's old value. A list of
// references is the exception: an item that does not resolve stays null and the others are
// kept (Partial), so the positions of the list still mean what the scene says.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/BoundHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/Node.h"

namespace rt {

class TypeRegistry;

enum class FieldRead { Ok, Partial, Failed };

template <class V, class = void>
struct FieldCodec;  // no definition: V cannot be set from a scene file

namespace fieldcodec {
// "expected <what>, got string \"fast\"".
std::string Expected(std::string_view what, const nlohmann::json& value);
// An array of `count` finite numbers that fit a float.
bool ReadFloats(const nlohmann::json& value, float* out, int count, std::string& why);
std::string DescribeEnum(const TypeRegistry& registry, std::type_index type);
bool ReadEnum(const nlohmann::json& value, std::type_index type, int64_t& raw, const FieldContext& context,
              std::string& why);
std::string ComponentName(const TypeRegistry& registry, std::type_index type);
// The node a reference names: null JSON gives null and true.
bool ReadNodePath(const nlohmann::json& value, Node*& out, const FieldContext& context, std::string& why);
}  // namespace fieldcodec

#define RT_DECLARE_FIELD_CODEC(Type)                                                               \
    template <>                                                                                    \
    struct FieldCodec<Type> {                                                                      \
        static constexpr bool kNullable = false;                                                   \
        static std::string Describe(const TypeRegistry& registry);                                 \
        static FieldRead Read(const nlohmann::json& value, Type& out, const FieldContext& context, \
                              std::string& why);                                                   \
    }

RT_DECLARE_FIELD_CODEC(bool);
RT_DECLARE_FIELD_CODEC(int);
RT_DECLARE_FIELD_CODEC(int64_t);
RT_DECLARE_FIELD_CODEC(float);
RT_DECLARE_FIELD_CODEC(double);
RT_DECLARE_FIELD_CODEC(std::string);
RT_DECLARE_FIELD_CODEC(glm::vec2);
RT_DECLARE_FIELD_CODEC(glm::vec3);
RT_DECLARE_FIELD_CODEC(glm::vec4);
#undef RT_DECLARE_FIELD_CODEC

template <>
struct FieldCodec<Node*> {
    static constexpr bool kNullable = true;
    static std::string Describe(const TypeRegistry&) { return "node path"; }
    static FieldRead Read(const nlohmann::json& value, Node*& out, const FieldContext& context,
                          std::string& why) {
        return fieldcodec::ReadNodePath(value, out, context, why) ? FieldRead::Ok : FieldRead::Failed;
    }
};

template <>
struct FieldCodec<BoundHandler> {
    static constexpr bool kNullable = true;
    static std::string Describe(const TypeRegistry&);
    static FieldRead Read(const nlohmann::json& value, BoundHandler& out, const FieldContext& context,
                          std::string& why);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kNullable = false;
    static std::string Describe(const TypeRegistry& registry) {
        return fieldcodec::DescribeEnum(registry, typeid(E));
    }
    static FieldRead Read(const nlohmann::json& value, E& out, const FieldContext& context,
                          std::string& why) {
        int64_t raw = 0;
        if (!fieldcodec::ReadEnum(value, typeid(E), raw, context, why)) return FieldRead::Failed;
        using Underlying = std::underlying_type_t<E>;
        if (!std::in_range<Underlying>(raw)) {
            why = std::to_string(raw) + " does not fit this enum's storage";
            return FieldRead::Failed;
        }
        out = static_cast<E>(static_cast<Underlying>(raw));
        return FieldRead::Ok;
    }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kNullable = true;
    static std::string Describe(const TypeRegistry& registry) {
        return "path of a node with a " + fieldcodec::ComponentName(registry, typeid(T));
    }
    static FieldRead Read(const nlohmann::json& value, T*& out, const FieldContext& context,
                          std::string& why) {
        Node* node = nullptr;
        if (!fieldcodec::ReadNodePath(value, node, context, why)) return FieldRead::Failed;
        if (node == nullptr) {
            out = nullptr;
            return FieldRead::Ok;
        }
        T* found = node->GetComponent<T>();
        if (found == nullptr) {
            why = "node \"" + node->Name() + "\" has no " +
                  fieldcodec::ComponentName(context.Registry(), typeid(T));
            return FieldRead::Failed;
        }
        out = found;
        return FieldRead::Ok;
    }
};

template <class E>
struct FieldCodec<std::vector<E>, std::void_t<decltype(FieldCodec<E>::kNullable)>> {
    static constexpr bool kNullable = false;
    static std::string Describe(const TypeRegistry& registry) {
        return std::string("list of ").append(FieldCodec<E>::Describe(registry));
    }
    static FieldRead Read(const nlohmann::json& value, std::vector<E>& out, const FieldContext& context,
                          std::string& why) {
        if (!value.is_array()) {
            why = fieldcodec::Expected("a list (JSON array)", value);
            return FieldRead::Failed;
        }
        out.clear();
        out.reserve(value.size());
        FieldRead result = FieldRead::Ok;
        for (std::size_t i = 0; i < value.size(); ++i) {
            E item{};
            std::string itemWhy;
            const FieldRead read = FieldCodec<E>::Read(value[i], item, context, itemWhy);
            if (read != FieldRead::Ok) {
                if (!why.empty()) why += "; ";
                why += "item " + std::to_string(i) + ": " + itemWhy;
                if (read == FieldRead::Failed && !FieldCodec<E>::kNullable) return FieldRead::Failed;
                result = FieldRead::Partial;
            }
            out.push_back(std::move(item));
        }
        return result;
    }
};

// Whether V can be set from a scene file.
template <class V, class = void>
inline constexpr bool kIsSceneField = false;
template <class V>
inline constexpr bool kIsSceneField<V, std::void_t<decltype(FieldCodec<V>::kNullable)>> = true;

}  // namespace rt
