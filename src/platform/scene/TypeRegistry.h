#pragma once
// The component and behaviour types that scene files may name, with a factory, the fields a scene
// may set and the button handlers it may bind. Game code registers each type once at start-up:
//
//   registry.Register<KZTDCar>("KZTDCar")
//       .Field("moveSpeedMultiplier", &KZTDCar::moveSpeedMultiplier)
//       .Field("shadowTrans", &KZTDCar::shadowTrans);
//   registry.Register<KZTDCarLaneChange>("KZTDCarLaneChange").Inherit<KZTDCar>().Field(...);
//   registry.Register<KZUIHomePanel>("KZUIHomePanel").Handler("OnClickPlay", &KZUIHomePanel::OnClickPlay);
//   registry.Enum<KZGameState>("KZGameState", {{"None", KZGameState::None}, {"HomeBegin", ...}});
//
// Field types are listed in FieldCodec.h. Names "type" and "enabled" belong to the scene format
// and cannot be fields. Types are found by name (scene files) and by their C++ type (a component
// already in the scene), so game classes need not override Component::TypeName.
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/BoundHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace rt {

class TypeRegistry;

struct FieldInfo {
    std::string name;
    // The field's type in words, for messages ("float", "list of node path", "KZGameState").
    std::string (*describe)(const TypeRegistry&) = nullptr;
    // Reads `value` into the field of a component of the registered type.
    std::function<FieldRead(Component&, const nlohmann::json&, const FieldContext&, std::string& why)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Null for types a scene cannot create (abstract, or no default constructor).
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::deque<HandlerInfo> handlers;  // a deque, so bound handlers keep pointing at their entry

    const FieldInfo* FindField(std::string_view fieldName) const;
    const HandlerInfo* FindHandler(std::string_view handlerName) const;
    // "a, b, c" (or "none") for messages.
    std::string FieldNames() const;
    std::string HandlerNames() const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;

    const int64_t* Find(std::string_view valueName) const;
    const std::string* NameOf(int64_t value) const;
    std::string ValueNames() const;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // A field the scene may set. The member may belong to T or to one of its bases.
    template <class Owner, class V>
    TypeBuilder& Field(std::string_view name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the registered type or a base");
        static_assert(kIsSceneField<V>, "this field type cannot be set from a scene file (see FieldCodec.h)");
        FieldInfo field;
        field.name = std::string(name);
        field.describe = &FieldCodec<V>::Describe;
        field.read = [member](Component& component, const nlohmann::json& value, const FieldContext& context,
                              std::string& why) {
            V read{};
            const FieldRead result = FieldCodec<V>::Read(value, read, context, why);
            if (result != FieldRead::Failed) static_cast<T&>(component).*member = std::move(read);
            return result;
        };
        AddField(std::move(field));
        return *this;
    }

    // A `void()` method that buttons may call by name.
    template <class Owner>
    TypeBuilder& Handler(std::string_view name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>,
                      "the handler must belong to the registered type or a base");
        AddHandler(
            HandlerInfo{std::string(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    // Takes over the fields and handlers of an already registered base type.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>, "Inherit names a base of the registered type");
        InheritFrom(typeid(Base));
        return *this;
    }

private:
    void AddField(FieldInfo field);
    void AddHandler(HandlerInfo handler);
    void InheritFrom(std::type_index base);

    TypeRegistry& registry_;
    TypeInfo& info_;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers (or, with a warning, registers again from scratch) a component type.
    template <class T>
    TypeBuilder<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return TypeBuilder<T>(*this, Add(name, typeid(T), std::move(create)));
    }

    // Registers the value names of an enum, so scene files may name values.
    template <class E>
    void Enum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{std::string(name), {}};
        for (const auto& [valueName, value] : values)
            info.values.emplace_back(std::string(valueName), static_cast<int64_t>(value));
        AddEnum(typeid(E), std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of a component: by its C++ type, else by its TypeName().
    const TypeInfo* FindFor(const Component& component) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // Known type names, sorted, "A, B, C" (or "none").
    std::string TypeNames() const;

    // A new component of a registered type; null (logged) when the name is unknown or the type
    // cannot be created.
    std::unique_ptr<Component> Create(std::string_view name) const;

    // A handler of the component's registered type by name; empty when there is none.
    BoundHandler FindHandler(Component* component, std::string_view name) const;

private:
    template <class T>
    friend class TypeBuilder;
    TypeInfo& Add(std::string_view name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create);
    void AddEnum(std::type_index type, EnumInfo info);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

template <class T>
void TypeBuilder<T>::AddField(FieldInfo field) {
    if (field.name.empty() || field.name == "type" || field.name == "enabled") {
        Log::Error("type " + info_.name + ": \"" + field.name +
                   "\" cannot be a field name (\"type\" and \"enabled\" belong to the scene format)");
        return;
    }
    for (FieldInfo& existing : info_.fields)
        if (existing.name == field.name) {
            Log::Warning("type " + info_.name + ": field \"" + field.name +
                         "\" registered twice; the last one counts");
            existing = std::move(field);
            return;
        }
    info_.fields.push_back(std::move(field));
}

template <class T>
void TypeBuilder<T>::AddHandler(HandlerInfo handler) {
    for (HandlerInfo& existing : info_.handlers)
        if (existing.name == handler.name) {
            Log::Warning("type " + info_.name + ": handler \"" + handler.name +
                         "\" registered twice; the last one counts");
            existing.call = std::move(handler.call);
            return;
        }
    info_.handlers.push_back(std::move(handler));
}

template <class T>
void TypeBuilder<T>::InheritFrom(std::type_index base) {
    const TypeInfo* baseInfo = registry_.Find(base);
    if (baseInfo == nullptr) {
        Log::Error("type " + info_.name +
                   ": Inherit names a base that is not registered yet; register it first");
        return;
    }
    for (const FieldInfo& field : baseInfo->fields)
        AddField(field);
    for (const HandlerInfo& handler : baseInfo->handlers)
        AddHandler(handler);
}

}  // namespace rt
