#pragma once
// What a component implements to hear about trigger contacts of the colliders on its node:
//
//   class KZTDCoin : public rt::Behaviour, public rt::TriggerListener {
//       void OnTriggerEnter(rt::BoxCollider& other) override { if (other.layer == 11) ... }
//   };
//
// Both sides of a contact hear it: the listeners on the trigger's node get the other collider,
// the listeners on the other node get the trigger. A behaviour hears only while it is active
// and enabled. Calls come from the physics world's fixed step, on the main loop.
namespace rt {

class BoxCollider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    // The two boxes began to overlap (once per contact; again only after they parted).
    virtual void OnTriggerEnter(BoxCollider& other) {}
    // The two boxes parted. Not called when a contact ends because one side was deactivated,
    // disabled or destroyed.
    virtual void OnTriggerExit(BoxCollider& other) {}
};

}  // namespace rt
