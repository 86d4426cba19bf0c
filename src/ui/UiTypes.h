#pragma once
// Registers the screen framework, navigation bar and result screen classes for scene files. Call it as
// ::RegisterUiTypes (the engine has its own rt::RegisterUiTypes for the UI components), before
// the screens that inherit KZUIScenePanel's fields.
namespace rt {
class TypeRegistry;
}  // namespace rt

void RegisterUiTypes(rt::TypeRegistry& registry);
