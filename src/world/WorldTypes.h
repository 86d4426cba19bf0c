#pragma once
// The world's component types, their scene-set fields and their enums, for scene files.
namespace rt {
class TypeRegistry;
}

void RegisterWorldTypes(rt::TypeRegistry& registry);
