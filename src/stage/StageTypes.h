#pragma once
// The stage screens' component types, for scene files.
namespace rt {
class TypeRegistry;
}

void RegisterStageTypes(rt::TypeRegistry& registry);
