#pragma once
// The play HUD's component types, for scene files.
namespace rt {
class TypeRegistry;
}

void RegisterHudTypes(rt::TypeRegistry& registry);
