/*
 * Ties the scene-file name of the box collider and four of its keys to the members that hold their
 * values.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("layer", &BoxCollider::layer);
}

}  // namespace rt
