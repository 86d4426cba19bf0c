/*
 * Turns JSON values into typed field values and words the messages for those that do not fit. Each
 * codec pairs Describe, which names the type, with Read, which checks the JSON value before it
 * writes the result; on failure the field keeps its old value. The helpers in fieldcodec do the
 * checks and build the texts that codecs share, such as number ranges, enum names and node paths.
 * The context supplies the type registry and the node lookup.
 */
#include "platform/scene/FieldCodec.h"

#include <cmath>
#include <limits>

#include "platform/scene/TypeRegistry.h"

namespace rt {

namespace fieldcodec {

namespace {
constexpr std::size_t kShownValueLength = 40;

// Rejects NaN, infinities and numbers beyond about 3.4e38, because the cast to float is not
// defined for values out of its range. Tiny values pass and may become zero: 1e-50 is read as 0.
bool FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// An integer JSON value as int64_t; false for non-integers and for unsigned values above its range.
bool AsInt64(const nlohmann::json& value, int64_t& out) {
    // Must be tested first: is_number_integer() is also true for unsigned values, and
    // get<int64_t>() would turn 9223372036854775808 into a negative number.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    return false;
}
}  // namespace

namespace {
// A short picture of a value for messages. Bounded in depth, because dump() recurses once per level
// and a hostile file may nest arrays far deeper than the stack allows.
void Show(const nlohmann::json& value, std::string& out, int depth) {
    if (out.size() > kShownValueLength) return;
    if (value.is_array()) {
        // The value [[[1]]] is shown as [[[...]]], since the third level is not entered.
        if (depth >= 2) {
            out += "[...]";
            return;
        }
        out += "[";
        for (std::size_t i = 0; i < value.size() && out.size() <= kShownValueLength; ++i) {
            if (i > 0) out += ",";
            Show(value[i], out, depth + 1);
        }
        out += "]";
    } else if (value.is_object()) {
        out += value.empty() ? "{}" : "{...}";
    } else {
        // With the replace handler, bytes that are not valid UTF-8 become a substitute character;
        // the default handler would throw while the message is being built.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}
}  // namespace

// For the string "abc" where a number is needed, the text is: expected a number, got string "abc".
std::string Expected(std::string_view what, const nlohmann::json& value) {
    std::string shown;
    Show(value, shown, 0);
    if (shown.size() > kShownValueLength) shown = shown.substr(0, kShownValueLength) + "...";
    return "expected " + std::string(what) + ", got " + value.type_name() + " " + shown;
}

// All numbers are checked and kept in a buffer before the first is written, so a bad third item
// cannot leave the result half filled. The count must be at most 4, the size of that buffer.
bool ReadFloats(const nlohmann::json& value, float* out, int count, std::string& why) {
    const std::string what = "an array of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        why = Expected(what, value);
        return false;
    }
    float read[4] = {};
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& item = value[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            why = Expected(what, value);
            return false;
        }
        const double number = item.get<double>();
        if (!FitsFloat(number)) {
            why = "item " + std::to_string(i) + ": " + Expected("a number in a float's range", item);
            return false;
        }
        read[i] = static_cast<float>(number);
    }
    for (int i = 0; i < count; ++i)
        out[i] = read[i];
    return true;
}

// An unregistered enum still gets a description, because ReadEnum accepts its numbers.
std::string DescribeEnum(const TypeRegistry& registry, std::type_index type) {
    const EnumInfo* info = registry.FindEnum(type);
    return info ? info->name : "enum (names not registered)";
}

// Takes a name or a number. Without registered names any 64-bit integer passes; with them, a
// number must belong to a named value too. When that last check fails, raw has already been
// written, so callers may use it only after true is returned.
bool ReadEnum(const nlohmann::json& value, std::type_index type, int64_t& raw, const FieldContext& context,
              std::string& why) {
    const EnumInfo* info = context.Registry().FindEnum(type);
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (info == nullptr) {
            why = "\"" + name + "\" is a name, but this enum's names are not registered; give its number";
            return false;
        }
        if (const int64_t* found = info->Find(name)) {
            raw = *found;
            return true;
        }
        why = "\"" + name + "\" is not a value of " + info->name + " (values: " + info->ValueNames() + ")";
        return false;
    }
    if (!AsInt64(value, raw)) {
        why = Expected(info ? "a value name of " + info->name + " or its number" : "an integer", value);
        return false;
    }
    if (info != nullptr && info->NameOf(raw) == nullptr) {
        why = std::to_string(raw) + " is not a value of " + info->name + " (values: " + info->ValueNames() +
              ")";
        return false;
    }
    return true;
}

std::string ComponentName(const TypeRegistry& registry, std::type_index type) {
    const TypeInfo* info = registry.Find(type);
    return info ? info->name : "component of the field's type";
}

// A JSON null is valid and gives true with a null node, so a caller that needs a node must test
// for it, as the handler codec does.
bool ReadNodePath(const nlohmann::json& value, Node*& out, const FieldContext& context, std::string& why) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        why = Expected("a node path (string) or null", value);
        return false;
    }
    Node* found = context.FindNode(value.get_ref<const std::string&>(), why);
    if (found == nullptr) return false;
    out = found;
    return true;
}

}  // namespace fieldcodec

using fieldcodec::Expected;

std::string FieldCodec<bool>::Describe(const TypeRegistry&) {
    return "bool";
}
FieldRead FieldCodec<bool>::Read(const nlohmann::json& value, bool& out, const FieldContext&,
                                 std::string& why) {
    if (!value.is_boolean()) {
        why = Expected("true or false", value);
        return FieldRead::Failed;
    }
    out = value.get<bool>();
    return FieldRead::Ok;
}

std::string FieldCodec<int>::Describe(const TypeRegistry&) {
    return "int";
}
FieldRead FieldCodec<int>::Read(const nlohmann::json& value, int& out, const FieldContext&,
                                std::string& why) {
    int64_t wide = 0;
    // AsInt64 turns down non-integers, even 1.0, and in_range turns down 2147483648, which the
    // cast below would wrap to a negative number.
    if (!fieldcodec::AsInt64(value, wide) || !std::in_range<int>(wide)) {
        why = Expected("an integer from -2147483648 to 2147483647", value);
        return FieldRead::Failed;
    }
    out = static_cast<int>(wide);
    return FieldRead::Ok;
}

std::string FieldCodec<int64_t>::Describe(const TypeRegistry&) {
    return "int64";
}
FieldRead FieldCodec<int64_t>::Read(const nlohmann::json& value, int64_t& out, const FieldContext&,
                                    std::string& why) {
    if (!fieldcodec::AsInt64(value, out)) {
        why = Expected("a 64-bit integer", value);
        return FieldRead::Failed;
    }
    return FieldRead::Ok;
}

std::string FieldCodec<float>::Describe(const TypeRegistry&) {
    return "float";
}
FieldRead FieldCodec<float>::Read(const nlohmann::json& value, float& out, const FieldContext&,
                                  std::string& why) {
    if (!value.is_number()) {
        why = Expected("a number", value);
        return FieldRead::Failed;
    }
    const double number = value.get<double>();
    // 1e39 is a valid JSON number but lies above the float range, so it is refused before the
    // cast.
    if (!fieldcodec::FitsFloat(number)) {
        why = Expected("a number in a float's range", value);
        return FieldRead::Failed;
    }
    out = static_cast<float>(number);
    return FieldRead::Ok;
}

std::string FieldCodec<double>::Describe(const TypeRegistry&) {
    return "double";
}
FieldRead FieldCodec<double>::Read(const nlohmann::json& value, double& out, const FieldContext&,
                                   std::string& why) {
    if (!value.is_number()) {
        why = Expected("a number", value);
        return FieldRead::Failed;
    }
    // Integers are taken too; above 2^53 they may be rounded, so 9007199254740993 is read as
    // 9007199254740992.
    out = value.get<double>();
    return FieldRead::Ok;
}

std::string FieldCodec<std::string>::Describe(const TypeRegistry&) {
    return "string";
}
FieldRead FieldCodec<std::string>::Read(const nlohmann::json& value, std::string& out, const FieldContext&,
                                        std::string& why) {
    if (!value.is_string()) {
        why = Expected("a string", value);
        return FieldRead::Failed;
    }
    out = value.get<std::string>();
    return FieldRead::Ok;
}

// Relies on the vector's components lying next to each other as floats, so that &out[0] can be
// filled like an array. Count must match the type and stay within the 4 that ReadFloats can
// buffer.
#define RT_DEFINE_VECTOR_CODEC(Type, Count)                                                            \
    std::string FieldCodec<Type>::Describe(const TypeRegistry&) {                                      \
        return "vec" #Count;                                                                           \
    }                                                                                                  \
    FieldRead FieldCodec<Type>::Read(const nlohmann::json& value, Type& out, const FieldContext&,      \
                                     std::string& why) {                                               \
        return fieldcodec::ReadFloats(value, &out[0], Count, why) ? FieldRead::Ok : FieldRead::Failed; \
    }
RT_DEFINE_VECTOR_CODEC(glm::vec2, 2)
RT_DEFINE_VECTOR_CODEC(glm::vec3, 3)
RT_DEFINE_VECTOR_CODEC(glm::vec4, 4)
#undef RT_DEFINE_VECTOR_CODEC

std::string FieldCodec<BoundHandler>::Describe(const TypeRegistry&) {
    return "handler";
}

// Finds the node, then asks its components in order for the handler name and takes the first that
// has it, so a later component with a handler of the same name is not reached. A JSON null gives
// an empty handler, which does nothing when called.
FieldRead FieldCodec<BoundHandler>::Read(const nlohmann::json& value, BoundHandler& out,
                                         const FieldContext& context, std::string& why) {
    if (value.is_null()) {
        out = {};
        return FieldRead::Ok;
    }
    const char* const shape = "{\"node\": path, \"handler\": name} or null";
    if (!value.is_object()) {
        why = Expected(shape, value);
        return FieldRead::Failed;
    }
    // Unknown keys are refused so that a misspelt "node" is reported; otherwise the default path
    // would be used without a word.
    for (const auto& [key, item] : value.items())
        if (key != "node" && key != "handler") {
            why = "unknown key \"" + key + "\" (a handler takes \"node\" and \"handler\")";
            return FieldRead::Failed;
        }
    const auto handlerName = value.find("handler");
    if (handlerName == value.end() || !handlerName->is_string()) {
        why = Expected(shape, value);
        return FieldRead::Failed;
    }
    const auto nodePath = value.find("node");
    Node* node = nullptr;
    // A missing "node" key is read as the path ".".
    if (!fieldcodec::ReadNodePath(nodePath == value.end() ? nlohmann::json(".") : *nodePath, node, context,
                                  why))
        return FieldRead::Failed;
    // Reached by an explicit null for "node", which ReadNodePath accepts.
    if (node == nullptr) {
        why = "a handler needs a node";
        return FieldRead::Failed;
    }
    const auto& name = handlerName->get_ref<const std::string&>();
    std::string offered;
    for (const auto& component : node->Components()) {
        if (BoundHandler found = context.Registry().FindHandler(component.get(), name)) {
            out = found;
            return FieldRead::Ok;
        }
        // Collected for the message in case no component matches; components of unregistered types
        // add nothing to it.
        if (const TypeInfo* info = context.Registry().FindFor(*component)) {
            if (!offered.empty()) offered += "; ";
            offered += info->name + ": " + info->HandlerNames();
        }
    }
    why = "no component of node \"" + node->Name() + "\" has a handler \"" + name +
          "\" (handlers there: " + (offered.empty() ? std::string("none") : offered) + ")";
    return FieldRead::Failed;
}

}  // namespace rt
