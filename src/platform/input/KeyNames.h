#pragma once
// The keys' names as the save keeps them and the screens show them ("Space", "A", "Pad A").
#include <optional>
#include <string_view>

#include "platform/input/Input.h"

namespace rt {

// The name of a key; "" for Key::Count.
std::string_view KeyName(Key key);
// The key of that name (any case, spaces ignored), or nullopt for a name that names none.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace rt
