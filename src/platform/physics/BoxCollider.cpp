/*
 * Keeps one shared list of live colliders, which each joins when constructed and leaves when
 * destroyed, and works out world boxes and subtree layers. Every collider remembers its slot in
 * the list, so leaving needs no search. The current physics world is told of each destruction.
 */
#include "platform/physics/BoxCollider.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
// Room for the live colliders of a whole scene with its pools, so that making the scene does not
// keep regrowing the list.
constexpr std::size_t kCollidersReserved = 1024;

std::vector<BoxCollider*>& Live() {
    static std::vector<BoxCollider*> live = [] {
        std::vector<BoxCollider*> v;
        v.reserve(kCollidersReserved);
        return v;
    }();
    return live;
}
uint32_t nextColliderSerial = 1;
}  // namespace

BoxCollider::BoxCollider() : serial_(nextColliderSerial++), liveIndex_(static_cast<int>(Live().size())) {
    Live().push_back(this);
}

BoxCollider::~BoxCollider() {
    auto& live = Live();
    BoxCollider* last = live.back();
    // The last collider fills the gap: removing A from A, B, C leaves C, B, with C's index now 0.
    // When this collider is itself the last, the two writes change nothing.
    live[static_cast<std::size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnColliderDestroyed(*this);
}

int BoxCollider::LiveCount() {
    return static_cast<int>(Live().size());
}

BoxCollider* BoxCollider::LiveAt(int index) {
    return Live()[static_cast<std::size_t>(index)];
}

OrientedBox BoxCollider::WorldBox() const {
    const Node* node = GetNode();
    return OrientedBox::FromTransform(node ? node->WorldMatrix() : glm::mat4(1.0f), center, size);
}

void BoxCollider::SetLayerInTree(Node& root, int newLayer) {
    // The same layer goes down the recursion, so a bad one is refused at the first node, before
    // any collider has changed.
    if (!IsValidLayer(newLayer)) {
        Log::Error("physics: layer " + std::to_string(newLayer) + " asked for \"" + root.Path() +
                   "\" is not a layer (0 to 31); its colliders keep their layers");
        return;
    }
    for (const auto& component : root.Components())
        if (auto* collider = dynamic_cast<BoxCollider*>(component.get())) collider->layer = newLayer;
    for (int i = 0; i < root.ChildCount(); ++i)
        SetLayerInTree(*root.Child(i), newLayer);
}

}  // namespace rt
