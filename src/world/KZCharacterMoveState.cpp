/*
 * Turns a move state into its plain name as a string literal, which the caller must not free.
 */
#include "world/KZCharacterMoveState.h"

const char* ToString(KZCharacterMoveState state) {
    switch (state) {
        case KZCharacterMoveState::None:
            return "None";
        case KZCharacterMoveState::Brake:
            return "Brake";
        case KZCharacterMoveState::Slow:
            return "Slow";
        case KZCharacterMoveState::Walk:
            return "Walk";
        case KZCharacterMoveState::Run:
            return "Run";
        case KZCharacterMoveState::End:
            return "End";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}
