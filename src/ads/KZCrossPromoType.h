#pragma once
// The studio's other games that the result screen promotes. The value's name is part of the
// artwork's resource names, the texts' term keys and the analytics of a click.
enum class KZCrossPromoType { None = -1, PromoGameA, PromoGameB, PromoGameC, End };

const char* ToString(KZCrossPromoType type);
