/*
 * A right press takes over by clearing the left half's held flag.
 */
#include "world/play/KZUIPlayScreenRightBtn.h"

#include "world/play/KZUIPlayScreenLeftBtn.h"

void KZUIPlayScreenRightBtn::PointerDown() {
    KZUIPlayTouchInput::PointerDown();
    if (KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance()) left->PointerRelease();
}
