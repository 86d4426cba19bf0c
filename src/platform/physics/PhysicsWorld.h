#pragma once
// Trigger contacts and ray casts over the box colliders of the scene.
//
// Each fixed step (or Step() called directly) finds every overlapping pair of colliders in which
// at least one is a trigger, whose layers see each other in the layer matrix, and whose nodes are
// active and in the engine's scene. A pair that starts overlapping raises one OnTriggerEnter on
// both sides (TriggerListener.h); while it stays overlapped nothing more is raised; when it parts
// OnTriggerExit is raised, and the next touch is a new enter. Two plain colliders never make a
// contact (nothing moves them apart; the game's cars may overlap each other harmlessly).
// Colliders on the same node never make a contact with each other.
//
// Boxes are oriented: a yawed car is tested as the turned box it is (separating axes), and
// touching faces do not count as a contact (OrientedBox.h).
//
// One world is current at a time (the newest); the game makes one at start-up and adds it to the
// engine as a module. An older world that is no longer current does nothing (said once): only
// the current one hears of colliders going away. Gravity is kept for the game to set and for
// particles to fall by; nothing in this world falls.
//
// No allocation per step once the pair lists have grown to the scene's size.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/loop/Backend.h"
#include "platform/physics/RaycastHit.h"

namespace rt {

class BoxCollider;
class Engine;
class Node;

class PhysicsWorld : public EngineModule {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static inline const glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current() { return current_; }
    // The current world's gravity, or the default one when there is no world.
    static glm::vec3 CurrentGravity() { return current_ ? current_->gravity_ : kDefaultGravity; }

    const glm::vec3& Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }

    // The layer matrix: whether colliders of the two layers make contacts. All pairs do at first.
    // A layer outside 0..31 is refused with an error.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Whether ray casts also find triggers (they do at first).
    bool queriesHitTriggers = true;

    // The first collider on a layer of `layerMask` (bit n = layer n) that the ray enters within
    // `maxDistance` of `origin`. `direction` need not be of unit length; a zero direction, a
    // distance of zero or less, or a NaN finds nothing. A collider the ray starts inside is not
    // found (a car probing ahead from its own centre does not see itself). `hit` may be null.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit* hit = nullptr) const;

    // Tests the contacts now and raises their events (the fixed step calls this).
    void Step();
    void OnFixedStep(Engine& engine, float fixedDeltaTime) override { Step(); }

    // Contacts standing after the last step.
    int ContactCount() const { return static_cast<int>(contacts_.size()); }

    // Collider bookkeeping (BoxCollider's destructor): forgets its contacts without events.
    void OnColliderDestroyed(BoxCollider& collider);

private:
    struct Contact {
        uint64_t key;  // lower serial in the high half
        BoxCollider* a;
        BoxCollider* b;
    };
    struct Event {
        BoxCollider* a;
        BoxCollider* b;
        bool enter;
    };
    struct Participant {
        BoxCollider* collider;
        Node* node;
        uint32_t layerBit;
        bool isTrigger;
    };

    bool TakesPart(BoxCollider& collider, bool reportBadLayer);
    bool IsCurrent(const char* what) const;
    void Notify(BoxCollider& self, BoxCollider& other, bool enter);

    static inline PhysicsWorld* current_ = nullptr;

    glm::vec3 gravity_ = kDefaultGravity;
    uint32_t layerMasks_[kLayerCount];
    std::vector<Participant> participants_;
    std::vector<Contact> contacts_;  // standing after the last step, sorted by key
    std::vector<Contact> found_;     // found by the step under way
    std::vector<Event> events_;
    std::vector<uint32_t> badLayerReported_;  // serials of colliders whose bad layer was logged
    BoxCollider* notifying_ = nullptr;        // whose node's listeners are being called
    BoxCollider* notifyingOther_ = nullptr;
    bool notifyingDestroyed_ = false;  // one of the two went while its listeners were called
    mutable bool notCurrentReported_ = false;
    bool stepping_ = false;
};

}  // namespace rt
