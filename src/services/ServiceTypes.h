#pragma once
// Registers the services' scene types (sound and music).
namespace rt {
class TypeRegistry;
}

void RegisterServiceTypes(rt::TypeRegistry& registry);
