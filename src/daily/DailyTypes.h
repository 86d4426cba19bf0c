#pragma once
// Registers the daily features' classes with the scene loader.
namespace rt {
class TypeRegistry;
}  // namespace rt

void RegisterDailyTypes(rt::TypeRegistry& registry);
