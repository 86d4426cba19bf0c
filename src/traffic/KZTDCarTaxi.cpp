/*
 * Draws a random show lane from the allowed directions, whatever lane was used last.
 */
#include "traffic/KZTDCarTaxi.h"

#include "platform/core/Random.h"
#include "world/KZTDContainer.h"

int KZTDCarTaxi::GetShowLaneIndex(bool canMoveRight, int) {
    const int firstLane = canMoveRight ? 0 : KZTDContainer::MaxMoveRightLaneIndex + 1;
    return rt::Random::Range(firstLane, KZTDContainer::LaneCount);
}
