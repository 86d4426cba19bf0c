#pragma once
// Registers the physics components for scene files:
//   {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [3, 1, 0.8], "isTrigger": false, "layer": 11}
namespace rt {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace rt
