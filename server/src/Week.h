#pragma once
// Weekly leaderboards run from Sunday 00:00 UTC to the next Sunday, and are named by that Sunday's
// date ("2027-01-03").
#include <cstdint>
#include <string>

namespace rts {

std::string WeekOf(int64_t epochMs);

}  // namespace rts
