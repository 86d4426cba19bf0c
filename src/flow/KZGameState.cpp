/*
 * Turns the states of the game cycle and the result lures into fixed names, with one switch for
 * each enum. The names are string literals, so a caller may keep the pointer and must not free it.
 * Neither switch has a default case, which lets a compiler with switch warnings on point out an
 * enumerator that has no name yet.
 */
#include "flow/KZGameState.h"

#include "flow/KZResultLureType.h"

const char* ToString(KZGameState state) {
    switch (state) {
        case KZGameState::None:
            return "None";
        case KZGameState::HomeBegin:
            return "HomeBegin";
        case KZGameState::Home:
            return "Home";
        case KZGameState::HomeEnd:
            return "HomeEnd";
        case KZGameState::PlayBegin:
            return "PlayBegin";
        case KZGameState::Play:
            return "Play";
        case KZGameState::PlayDeadBegin:
            return "PlayDeadBegin";
        case KZGameState::PlayEnd:
            return "PlayEnd";
        case KZGameState::ResultBegin:
            return "ResultBegin";
        case KZGameState::Result:
            return "Result";
        case KZGameState::ResultEnd:
            return "ResultEnd";
        case KZGameState::End:
            return "End";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 11.
    return "Unknown";
}

const char* ToString(KZResultLureType type) {
    switch (type) {
        case KZResultLureType::None:
            return "None";
        case KZResultLureType::Share:
            return "Share";
        case KZResultLureType::CoinFree:
            return "CoinFree";
        case KZResultLureType::Leaderboard:
            return "Leaderboard";
        case KZResultLureType::Rate:
            return "Rate";
        case KZResultLureType::CrossPromo:
            return "CrossPromo";
        case KZResultLureType::MRec:
            return "MRec";
        case KZResultLureType::Banner:
            return "Banner";
        case KZResultLureType::End:
            return "End";
    }
    // The enumerators count up from None = -1 to End = 7, so 8 would land here.
    return "Unknown";
}
