/*
 * A left press takes over by clearing the right half's held flag.
 */
#include "world/play/KZUIPlayScreenLeftBtn.h"

#include "world/play/KZUIPlayScreenRightBtn.h"

void KZUIPlayScreenLeftBtn::PointerDown() {
    KZUIPlayTouchInput::PointerDown();
    if (KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance()) right->PointerRelease();
}
