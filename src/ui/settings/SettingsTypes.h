#pragma once
// Registers the settings and language screens' scene types.
namespace rt {
class TypeRegistry;
}

void RegisterSettingsTypes(rt::TypeRegistry& registry);
