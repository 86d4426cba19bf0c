#pragma once
// Fixed one-minute windows counted in Redis (INCR, with the key expiring after the window), so
// every copy of the server counts together.
#include <string>

#include "ApiTypes.h"

namespace rts {

// Counts one more event under `key` in the current minute; true while the count is within `limit`.
bool CountWithinLimit(RequestContext& context, const std::string& key, int limit);
// The minute `nowMs` falls in (the windows' names).
int64_t MinuteOf(int64_t nowMs);
// Throws ApiError 429 when the address or the caller went past the options' request limits. An
// address counter that cannot be reached lets the request through.
void CheckAddressLimit(RequestContext& context);
void CheckPlayerLimit(RequestContext& context);

}  // namespace rts
