#pragma once
// The driver's play vocabulary:
//   hold left|right      a finger goes down at the centre of that screen half (next frame)
//   release left|right   that finger is lifted (next frame)
//   get stamina moveState cubeZ cycle
// hold and release step no frame: they take effect in the next one.
#include <cstdint>

namespace rt {
class Driver;
class UiSystem;
}  // namespace rt

// The fingers the driver holds the halves with (the tap finger is 900, gamepad halves 1000 up).
inline constexpr int64_t kDriverLeftHalfFingerId = 910;
inline constexpr int64_t kDriverRightHalfFingerId = 911;

void AddWorldDriverCommands(rt::Driver& driver, rt::UiSystem& ui);
