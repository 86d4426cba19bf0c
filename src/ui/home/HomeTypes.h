#pragma once
// Registers the home screen's classes (their scene-set fields and button handlers) for scene files.
// Call it after ::RegisterUiTypes: the home panel takes over KZUIScenePanel's fields.
namespace rt {
class TypeRegistry;
}  // namespace rt

void RegisterHomeTypes(rt::TypeRegistry& registry);
