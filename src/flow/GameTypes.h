#pragma once
// Every component type that scene files may name: the engine's and the game's.
namespace rt {
class TypeRegistry;
}

void RegisterGameTypes(rt::TypeRegistry& registry);
