/*
 * Device classes, where KZConst also uses None for "not decided yet".
 */
#pragma once

enum class KZDeviceType { None = -1, Phone = 0, Tablet = 1, End = 2 };

const char* ToString(KZDeviceType type);
