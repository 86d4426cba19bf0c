/*
 * Passes each hook of the world on to the parts that take it, one Forward call per part, in the
 * order written. Forward looks the part up through its singleton, reports the call to
 * broadcastTrace if one is set, and then makes it. The calls run synchronously, so a part can
 * count on those listed above it having finished the same hook. To add a part to a hook, place its
 * line where that order needs it.
 */
#include "world/KZTDContainer.h"

#include "stage/KZTDCanvas.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCoinContainer.h"
#include "world/KZTDBgContainer.h"
#include "world/KZTDCamera.h"
#include "world/KZTDUserContainer.h"

namespace {
// Part is deduced from the member pointer, so the class itself must declare the hook as a
// non-const method without arguments. The two strings are separate from that pointer and have to
// be kept in step with it by hand.
template <class Part>
void Forward(const char* hook, const char* partName, void (Part::*method)()) {
    // Looked up afresh on every call, so a part that appears later receives the hooks from then
    // on, but not those it missed.
    Part* part = Part::Instance();
    if (part == nullptr) return;
    // Comes after the null check, so the trace lists only parts that exist. It also comes before
    // the call, so a hook set off from inside the part's method is traced after this one.
    if (KZTDContainer::broadcastTrace != nullptr) KZTDContainer::broadcastTrace(hook, partName);
    (part->*method)();
}
}  // namespace

// The one hook that reaches all six parts. The user container finds its cube, shadow and effects
// here; until then its later hooks find null pointers and do nothing with them.
void KZTDContainer::Create() {
    Forward("Create", "KZTDCamera", &KZTDCamera::Create);
    Forward("Create", "KZTDCarContainer", &KZTDCarContainer::Create);
    Forward("Create", "KZTDUserContainer", &KZTDUserContainer::Create);
    Forward("Create", "KZTDBgContainer", &KZTDBgContainer::Create);
    Forward("Create", "KZTDCoinContainer", &KZTDCoinContainer::Create);
    Forward("Create", "KZTDCanvas", &KZTDCanvas::Create);
}

// The user container answers by stopping both death effects, which also hides their objects.
void KZTDContainer::FinishStartSplashPanel() {
    Forward("FinishStartSplashPanel", "KZTDUserContainer", &KZTDUserContainer::FinishStartSplashPanel);
    Forward("FinishStartSplashPanel", "KZTDCarContainer", &KZTDCarContainer::FinishStartSplashPanel);
}

void KZTDContainer::StartHomeBeginState() {
    Forward("StartHomeBeginState", "KZTDCamera", &KZTDCamera::StartHomeBeginState);
    Forward("StartHomeBeginState", "KZTDCarContainer", &KZTDCarContainer::StartHomeBeginState);
    Forward("StartHomeBeginState", "KZTDUserContainer", &KZTDUserContainer::StartHomeBeginState);
    Forward("StartHomeBeginState", "KZTDCanvas", &KZTDCanvas::StartHomeBeginState);
}

void KZTDContainer::StartHomeEndState() {
    Forward("StartHomeEndState", "KZTDCanvas", &KZTDCanvas::StartHomeEndState);
}

void KZTDContainer::StartPlayBeginState() {
    Forward("StartPlayBeginState", "KZTDCamera", &KZTDCamera::StartPlayBeginState);
    Forward("StartPlayBeginState", "KZTDCarContainer", &KZTDCarContainer::StartPlayBeginState);
    Forward("StartPlayBeginState", "KZTDUserContainer", &KZTDUserContainer::StartPlayBeginState);
    Forward("StartPlayBeginState", "KZTDBgContainer", &KZTDBgContainer::StartPlayBeginState);
    Forward("StartPlayBeginState", "KZTDCanvas", &KZTDCanvas::StartPlayBeginState);
}

void KZTDContainer::StartPlayState() {
    Forward("StartPlayState", "KZTDCarContainer", &KZTDCarContainer::StartPlayState);
}

// Cars hear of the death before the user container turns the shadow white and tells the cube. The
// camera is not told until StartResultBeginState.
void KZTDContainer::StartPlayDeadBeginState() {
    Forward("StartPlayDeadBeginState", "KZTDCarContainer", &KZTDCarContainer::StartPlayDeadBeginState);
    Forward("StartPlayDeadBeginState", "KZTDUserContainer", &KZTDUserContainer::StartPlayDeadBeginState);
    Forward("StartPlayDeadBeginState", "KZTDCoinContainer", &KZTDCoinContainer::StartPlayDeadBeginState);
}

void KZTDContainer::StartPlayEndState() {
    Forward("StartPlayEndState", "KZTDBgContainer", &KZTDBgContainer::StartPlayEndState);
    Forward("StartPlayEndState", "KZTDCanvas", &KZTDCanvas::StartPlayEndState);
}

void KZTDContainer::StartResultBeginState() {
    Forward("StartResultBeginState", "KZTDCamera", &KZTDCamera::StartResultBeginState);
    Forward("StartResultBeginState", "KZTDUserContainer", &KZTDUserContainer::StartResultBeginState);
    Forward("StartResultBeginState", "KZTDCoinContainer", &KZTDCoinContainer::StartResultBeginState);
}

void KZTDContainer::StartResultEndState() {
    Forward("StartResultEndState", "KZTDCarContainer", &KZTDCarContainer::StartResultEndState);
    Forward("StartResultEndState", "KZTDCanvas", &KZTDCanvas::StartResultEndState);
}

// The camera comes after the cars, the user container and the background here, whereas it leads
// the state hooks it takes part in. The user container's two wave hooks have empty bodies, so its
// lines show up only in the trace.
void KZTDContainer::StartPlayWaveBeginMode() {
    Forward("StartPlayWaveBeginMode", "KZTDCarContainer", &KZTDCarContainer::StartPlayWaveBeginMode);
    Forward("StartPlayWaveBeginMode", "KZTDUserContainer", &KZTDUserContainer::StartPlayWaveBeginMode);
    Forward("StartPlayWaveBeginMode", "KZTDBgContainer", &KZTDBgContainer::StartPlayWaveBeginMode);
    Forward("StartPlayWaveBeginMode", "KZTDCamera", &KZTDCamera::StartPlayWaveBeginMode);
}

void KZTDContainer::StartPlayWaveEndMode() {
    Forward("StartPlayWaveEndMode", "KZTDCarContainer", &KZTDCarContainer::StartPlayWaveEndMode);
    Forward("StartPlayWaveEndMode", "KZTDUserContainer", &KZTDUserContainer::StartPlayWaveEndMode);
    Forward("StartPlayWaveEndMode", "KZTDBgContainer", &KZTDBgContainer::StartPlayWaveEndMode);
    Forward("StartPlayWaveEndMode", "KZTDCamera", &KZTDCamera::StartPlayWaveEndMode);
    Forward("StartPlayWaveEndMode", "KZTDCanvas", &KZTDCanvas::StartPlayWaveEndMode);
}
