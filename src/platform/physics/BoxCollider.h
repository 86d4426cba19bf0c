#pragma once
// A box on a node that takes part in trigger contacts and ray casts (PhysicsWorld).
//
// The box is `size` around `center`, both in the node's own space, so it turns and scales with
// the node. A trigger is a volume that reports what enters it; a plain collider is what
// triggers and rays find. Nothing here pushes anything: the game has no rigid-body dynamics.
//
// The physics layer (0 to 31) lives on the collider, not on the node: the game's "put the car
// on layer 11" is SetLayerInTree(carNode, 11), and "the other object is on layer 11" is
// `other.layer == 11`.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/physics/OrientedBox.h"
#include "platform/scene/Component.h"

namespace rt {

class Node;

class BoxCollider : public Component {
public:
    static constexpr int kLayerCount = 32;

    BoxCollider();
    ~BoxCollider() override;
    BoxCollider(const BoxCollider&) = delete;
    BoxCollider& operator=(const BoxCollider&) = delete;

    // Scene-set fields.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
    int layer = 0;

    // A disabled collider, or one on an inactive node, is not there for contacts or rays.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The box in world space, from the node's current world transform.
    OrientedBox WorldBox() const;

    // Puts every collider of the subtree (inactive ones too) on `layer`; a layer outside 0..31 is
    // refused with an error naming the node.
    static void SetLayerInTree(Node& root, int layer);
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    // Engine bookkeeping: every live collider, in no particular order, and a number that is
    // never reused (pair keys of the physics world).
    static int LiveCount();
    static BoxCollider* LiveAt(int index);
    uint32_t Serial() const { return serial_; }

    std::string_view TypeName() const override { return "BoxCollider"; }

private:
    bool enabled_ = true;
    uint32_t serial_;
    int liveIndex_;
};

}  // namespace rt
