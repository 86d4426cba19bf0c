#pragma once
namespace rt {
class TypeRegistry;
}

// The cars, their pool and spawner, and the road coins.
void RegisterTrafficTypes(rt::TypeRegistry& registry);
