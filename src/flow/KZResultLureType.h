#pragma once
// The offer that the result screen shows under the scores.
enum class KZResultLureType { None = -1, Share, CoinFree, Leaderboard, Rate, CrossPromo, MRec, Banner, End };

const char* ToString(KZResultLureType type);
