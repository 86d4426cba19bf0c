#pragma once
// The line under the tutorial card and the pause card naming the controls on the device the
// player last pressed with: the keys (as the player set them) on the keyboard, the shoulder and
// face buttons on a gamepad. With one-switch play on, the one switch and what it cycles through.
#include <string>

#include "platform/input/Input.h"

namespace rt {
class Node;
}  // namespace rt

// The prompt for that device, in the current language.
std::string PlayPromptText(rt::InputDevice device);
// Writes it into the Text of `node` (nothing without one).
void ShowPlayPrompt(rt::Node* node);
