#pragma once
// The driver's UI commands:
//   tap NODE or tap PATH   presses a finger at the centre of the first active UI element of that
//                          name (or at that path from a canvas root), steps one frame, lifts it,
//                          steps one frame. The touch goes through the normal hit testing, so a
//                          covered or non-interactable element does not react; the reply says who
//                          took the touch: {"ok":true,"hit":"Blocker"} ("hit":null for nobody).
//   get buttons            every button or toggle a tap at its centre would press now (active,
//                          interactable, not covered by a blocker or another element), topmost
//                          first: [{"name":"Infinity Btn","path":"Canvas/Home Panel/Infinity Btn"}]
//   get text NAME|PATH     the string the first active text element of that name (or path) shows
//                          now, as drawn (numbers formatted); an error when there is none
// Names with blanks may be quoted or written out: tap Yes Btn, tap "Home Panel/Play Btn".
#include <cstdint>

namespace rt {

class Driver;
class UiSystem;

// The finger the driver taps with; the mouse is 0 and gamepad halves use 1000 and up.
inline constexpr int64_t kDriverTapFingerId = 900;

void AddUiDriverCommands(Driver& driver, UiSystem& ui);

}  // namespace rt
