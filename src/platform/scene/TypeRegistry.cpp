/*
 * Stores the registered component types and enums and answers lookups on them. byName_ owns each
 * TypeInfo, and byType_ points at the same objects, so both maps must change together. Lookups
 * report a miss as null or an empty handler, and Create also logs the reason. The name lists built
 * here give such messages the known choices.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

namespace rt {

namespace {
template <class Items, class NameOf>
std::string JoinNames(const Items& items, NameOf nameOf) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ", ";
        text += nameOf(item);
    }
    return text.empty() ? "none" : text;
}
}  // namespace

// Scans in registration order. The pointer leads into the fields vector, so adding another field
// can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handlerName) const {
    for (const HandlerInfo& handler : handlers)
        if (handler.name == handlerName) return &handler;
    return nullptr;
}

std::string TypeInfo::FieldNames() const {
    return JoinNames(fields, [](const FieldInfo& f) -> const std::string& { return f.name; });
}

std::string TypeInfo::HandlerNames() const {
    return JoinNames(handlers, [](const HandlerInfo& h) -> const std::string& { return h.name; });
}

// Returns a pointer rather than the number, so a value of 0 stays distinct from an unknown name.
const int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [name, value] : values)
        if (name == valueName) return &value;
    return nullptr;
}

// When two names share a value, the one listed first wins.
const std::string* EnumInfo::NameOf(int64_t wanted) const {
    for (const auto& [name, value] : values)
        if (value == wanted) return &name;
    return nullptr;
}

std::string EnumInfo::ValueNames() const {
    return JoinNames(values, [](const auto& entry) -> const std::string& { return entry.first; });
}

TypeInfo& TypeRegistry::Add(std::string_view name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create) {
    const std::string key(name);
    if (auto existing = byName_.find(key); existing != byName_.end()) {
        Log::Warning("component type \"" + key + "\" registered twice; the last registration counts");
        // Must come before the erase below, which destroys the TypeInfo that the type key is read
        // from.
        byType_.erase(existing->second->type);
        byName_.erase(existing);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = key;
    info->type = type;
    info->create = std::move(create);
    // The TypeInfo lives on the heap, so this reference and the pointer in byType_ stay valid when
    // byName_ moves its unique_ptr or rehashes.
    TypeInfo& ref = *info;
    byName_.emplace(key, std::move(info));
    byType_[type] = &ref;
    return ref;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    // Registering an enum again replaces its whole value list, without the warning that Add gives.
    enums_[type] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
    // typeid gives the object's most derived type, so an unregistered subclass does not match its
    // registered base here; it is found only if its TypeName() is a registered name.
    if (const TypeInfo* byType = Find(typeid(component))) return byType;
    const std::string_view declared = component.TypeName();
    return declared.empty() ? nullptr : Find(declared);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::TypeNames() const {
    std::vector<std::string_view> names;
    names.reserve(byName_.size());
    for (const auto& [name, info] : byName_)
        names.push_back(name);
    // The hash map has no fixed order; sorting keeps the message the same from run to run. The
    // views point at the map's keys, which do not change during this call.
    std::sort(names.begin(), names.end());
    return JoinNames(names, [](std::string_view n) { return std::string(n); });
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    if (info == nullptr) {
        Log::Error("unknown component type \"" + std::string(name) + "\" (known types: " + TypeNames() + ")");
        return nullptr;
    }
    // Register leaves the factory empty for abstract types and those without a default
    // constructor; calling an empty std::function would throw.
    if (!info->create) {
        Log::Error("component type \"" + info->name +
                   "\" cannot be created by name (abstract or no default constructor)");
        return nullptr;
    }
    return info->create();
}

BoundHandler TypeRegistry::FindHandler(Component* component, std::string_view name) const {
    if (component == nullptr) return {};
    const TypeInfo* info = FindFor(*component);
    if (info == nullptr) return {};
    const HandlerInfo* handler = info->FindHandler(name);
    // The bound handler refers to the entry inside the TypeInfo, so it relies on that type not
    // being registered again.
    return handler ? BoundHandler(component, handler) : BoundHandler();
}

}  // namespace rt
