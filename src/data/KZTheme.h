#pragma once
// The world's theme, brought by the selected character.
enum class KZTheme { None = -1, Default = 0, Halloween = 1, End = 2 };
