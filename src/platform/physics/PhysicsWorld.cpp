/*
 * Turns the live box colliders into enter and exit events step by step, and answers ray casts from
 * the same live list. A step gathers the colliders that take part, tests them in pairs, sorts the
 * overlaps by key and merges them with the contacts of the step before; listeners are called only
 * after that. Listeners may destroy colliders while events are still being delivered, so
 * OnColliderDestroyed removes the raw pointers from the contact lists and blanks them in the
 * events.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
// Sized for a scene with its pools: the lists grow past this only in a bigger scene, and then
// only once.
constexpr std::size_t kParticipantsReserved = 512;
constexpr std::size_t kContactsReserved = 256;

// The key is the same whichever collider comes first: serials 3 and 7 give (3 << 32) | 7 both
// ways. A serial has to fit in 32 bits, or it would spill into the other half.
uint64_t PairKey(const BoxCollider& a, const BoxCollider& b) {
    const uint64_t sa = a.Serial();
    const uint64_t sb = b.Serial();
    return sa < sb ? (sa << 32) | sb : (sb << 32) | sa;
}

// Climbs to the topmost ancestor and compares it with the engine's root. With no engine every node
// counts as in the scene.
bool InCurrentScene(const Node& node) {
    const Engine* engine = Engine::Current();
    if (!engine) return true;
    const Node* top = &node;
    while (top->Parent())
        top = top->Parent();
    return top == &const_cast<Engine*>(engine)->Root();
}

bool LayerOk(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    if (current_)
        Log::Warning("physics: a second physics world was made while one is live; the newest one is current");
    current_ = this;
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
    participants_.reserve(kParticipantsReserved);
    contacts_.reserve(kContactsReserved);
    found_.reserve(kContactsReserved);
    events_.reserve(kContactsReserved);
}

PhysicsWorld::~PhysicsWorld() {
    // An older world going away leaves the newer one current. When the current one goes, no older
    // world takes its place.
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!LayerOk(layerA) || !LayerOk(layerB)) {
        Log::Error("physics: SetLayersCollide(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   ") names a layer outside 0 to 31; the layer matrix is unchanged");
        return;
    }
    // Both rows are written to keep the matrix symmetric: layers 3 and 11 change bit 11 of row 3
    // and bit 3 of row 11. Step relies on this, since it looks up one row per pair.
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (collide) {
        layerMasks_[layerA] |= bitB;
        layerMasks_[layerB] |= bitA;
    } else {
        layerMasks_[layerA] &= ~bitB;
        layerMasks_[layerB] &= ~bitA;
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!LayerOk(layerA) || !LayerOk(layerB)) return false;
    return (layerMasks_[layerA] & (1u << layerB)) != 0;
}

// The common test for gathering, event delivery and ray casts. A true result also means the layer
// is within 0 to 31, so the caller may shift by it.
bool PhysicsWorld::TakesPart(BoxCollider& collider, bool reportBadLayer) {
    Node* node = collider.GetNode();
    if (!node || !collider.Enabled() || !node->ActiveInHierarchy() || !InCurrentScene(*node)) return false;
    if (!LayerOk(collider.layer)) {
        // Remembered by serial, so a collider is logged once and not on each step.
        if (reportBadLayer && std::find(badLayerReported_.begin(), badLayerReported_.end(),
                                        collider.Serial()) == badLayerReported_.end()) {
            badLayerReported_.push_back(collider.Serial());
            Log::Error("physics: the collider on \"" + node->Path() + "\" has layer " +
                       std::to_string(collider.layer) +
                       ", not a layer (0 to 31); it takes no part in contacts");
        }
        return false;
    }
    return true;
}

// Step and Raycast share the one flag, so only the first refused call of either kind is logged.
bool PhysicsWorld::IsCurrent(const char* what) const {
    if (current_ == this) return true;
    if (!notCurrentReported_) {
        notCurrentReported_ = true;
        Log::Error(std::string("physics: ") + what +
                   " on a physics world that is no longer current; ignored");
    }
    return false;
}

void PhysicsWorld::Step() {
    if (!IsCurrent("Step()")) return;
    // A nested step would clear and refill events_ while the outer one is still walking it.
    if (stepping_) {
        Log::Error("physics: Step() was called from inside a contact event; ignored");
        return;
    }
    stepping_ = true;

    participants_.clear();
    const int liveCount = BoxCollider::LiveCount();
    for (int i = 0; i < liveCount; ++i) {
        BoxCollider* collider = BoxCollider::LiveAt(i);
        if (!TakesPart(*collider, true)) continue;
        participants_.push_back(
            Participant{collider, collider->GetNode(), 1u << collider->layer, collider->isTrigger});
    }

    found_.clear();
    const std::size_t count = participants_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Participant& p = participants_[i];
        OrientedBox boxP;
        bool boxPMade = false;
        for (std::size_t j = i + 1; j < count; ++j) {
            const Participant& q = participants_[j];
            if (!p.isTrigger && !q.isTrigger) continue;
            if (p.node == q.node) continue;
            if ((layerMasks_[p.collider->layer] & q.layerBit) == 0) continue;
            // The box is built only when a partner has passed the cheap tests, then kept for the
            // rest of the row.
            if (!boxPMade) {
                boxP = p.collider->WorldBox();
                boxPMade = true;
            }
            if (boxP.Overlaps(q.collider->WorldBox()))
                found_.push_back(Contact{PairKey(*p.collider, *q.collider), p.collider, q.collider});
        }
    }
    // The merge below needs both lists in rising key order; contacts_ gets its order from this
    // sort through the swap. Starting j at i + 1 finds a pair once, so no key repeats.
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // New pairs are enters; pairs gone while both sides are still there are exits.
    events_.clear();
    // With found pairs 1-2 and 1-4 against standing pairs 1-2 and 2-3: 1-2 is in both and raises
    // nothing, 1-4 sorts before 2-3 and is an enter, and 2-3 is left over and is an exit.
    std::size_t n = 0;
    std::size_t o = 0;
    while (n < found_.size() || o < contacts_.size()) {
        if (o == contacts_.size() || (n < found_.size() && found_[n].key < contacts_[o].key)) {
            events_.push_back(Event{found_[n].a, found_[n].b, true});
            ++n;
        } else if (n == found_.size() || contacts_[o].key < found_[n].key) {
            const Contact& gone = contacts_[o];
            // A pair also ends with an exit when its layers were switched apart or neither side is
            // a trigger any more, as both colliders still take part.
            if (TakesPart(*gone.a, false) && TakesPart(*gone.b, false))
                events_.push_back(Event{gone.a, gone.b, false});
            ++o;
        } else {
            ++n;
            ++o;
        }
    }
    // Swapped before any listener runs, so ContactCount() already gives the new state inside an
    // event. Swapping also keeps the capacity of both vectors.
    contacts_.swap(found_);
    found_.clear();

    // Listeners may deactivate or destroy colliders; OnColliderDestroyed clears the events of a
    // destroyed one, and a side that no longer takes part hears nothing more.
    for (std::size_t e = 0; e < events_.size(); ++e) {
        const Event event = events_[e];
        if (!event.a || !event.b) continue;
        if (!TakesPart(*event.a, false) || !TakesPart(*event.b, false)) continue;
        Notify(*event.a, *event.b, event.enter);
        // Read again because the first Notify may have destroyed a collider: OnColliderDestroyed
        // nulls the entry in events_, while the copy above would still hold the old pointers.
        const Event after = events_[e];
        if (!after.a || !after.b) continue;
        if (!TakesPart(*after.a, false) || !TakesPart(*after.b, false)) continue;
        Notify(*after.b, *after.a, event.enter);
    }
    events_.clear();
    stepping_ = false;
}

// Calls the listeners on the node of self, passing them other. The notifying fields let
// OnColliderDestroyed report back that either side has gone; that flag is tested first after each
// call, before node, self or other is touched again.
void PhysicsWorld::Notify(BoxCollider& self, BoxCollider& other, bool enter) {
    Node* node = self.GetNode();
    notifying_ = &self;
    notifyingOther_ = &other;
    notifyingDestroyed_ = false;
    // By index: a listener may add components to its node.
    for (std::size_t i = 0; i < node->Components().size(); ++i) {
        Component* component = node->Components()[i].get();
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (!listener) continue;
        // A listener that is not a Behaviour has no enabled state to check here and is called
        // regardless.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component);
            behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        if (enter)
            listener->OnTriggerEnter(other);
        else
            listener->OnTriggerExit(other);
        // The listener may have destroyed or deactivated either side; then the rest of the node
        // hears no more of this contact.
        if (notifyingDestroyed_ || !node->ActiveInHierarchy() || !self.Enabled() || !TakesPart(other, false))
            break;
    }
    notifying_ = nullptr;
    notifyingOther_ = nullptr;
}

void PhysicsWorld::OnColliderDestroyed(BoxCollider& collider) {
    if (&collider == notifying_ || &collider == notifyingOther_) notifyingDestroyed_ = true;
    auto involves = [&collider](const Contact& c) { return c.a == &collider || c.b == &collider; };
    // remove_if keeps the order of what remains, so contacts_ stays sorted for the next merge.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involves), contacts_.end());
    found_.erase(std::remove_if(found_.begin(), found_.end(), involves), found_.end());
    // Blanked and not erased, because Step may be walking this list by index.
    for (Event& event : events_)
        if (event.a == &collider || event.b == &collider) event.a = event.b = nullptr;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit* hit) const {
    if (!IsCurrent("Raycast()")) return false;
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN fails too: NaN > 0 is false, which makes the test
    // true and ends the cast.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    const glm::vec3 unit = direction / length;
    // TakesPart is not const because it can record a bad layer; called with false it changes
    // nothing.
    PhysicsWorld& self = const_cast<PhysicsWorld&>(*this);

    BoxCollider* best = nullptr;
    // Doubles as the reach of the next test. After a hit at 12 a box entered at 20 is rejected,
    // while one entered at exactly 12 still comes back and goes to the tie rule.
    float bestDistance = maxDistance;
    glm::vec3 bestNormal(0.0f);
    const int liveCount = BoxCollider::LiveCount();
    for (int i = 0; i < liveCount; ++i) {
        BoxCollider* collider = BoxCollider::LiveAt(i);
        // The layer is checked before the shift, since TakesPart runs only later.
        if (!LayerOk(collider->layer) || (layerMask & (1u << collider->layer)) == 0) continue;
        if (collider->isTrigger && !queriesHitTriggers) continue;
        if (!self.TakesPart(*collider, false)) continue;
        float distance = 0.0f;
        glm::vec3 normal;
        if (!collider->WorldBox().Raycast(origin, unit, bestDistance, distance, normal)) continue;
        // Equal distances: the lower serial wins, so the answer does not depend on list order.
        if (best && distance == bestDistance && collider->Serial() > best->Serial()) continue;
        best = collider;
        bestDistance = distance;
        bestNormal = normal;
    }
    if (!best) return false;
    // On a miss the caller's hit is left untouched.
    if (hit) {
        hit->collider = best;
        hit->distance = bestDistance;
        hit->point = origin + unit * bestDistance;
        hit->normal = bestNormal;
    }
    return true;
}

}  // namespace rt
