#pragma once
// Registers the ad classes that the scene files name.
namespace rt {
class TypeRegistry;
}

void RegisterAdTypes(rt::TypeRegistry& registry);
