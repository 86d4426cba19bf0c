#pragma once
// Registers the character screens' classes with the scene loader.
namespace rt {
class TypeRegistry;
}

void RegisterCharacterTypes(rt::TypeRegistry& registry);
