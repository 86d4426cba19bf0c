#pragma once
// Registers the cloud save's classes (the services manager, the load panel and its cards) for
// scene files. Call it after ::RegisterUiTypes: the panel takes over KZUIScenePanel's fields.
namespace rt {
class TypeRegistry;
}  // namespace rt

void RegisterDataTypes(rt::TypeRegistry& registry);
