#pragma once
// Registers the services' scene types (sound and music, analytics, social).
namespace rt {
class TypeRegistry;
}

void RegisterServiceTypes(rt::TypeRegistry& registry);
