#pragma once
// The three kinds of character in the catalogue.
enum class KZCharacterType { None = -1, Face = 0, Flag = 1, Pattern = 2, End = 3 };
