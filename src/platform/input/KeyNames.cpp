/*
 * Translates between keys and their names through one table indexed by the key's value. KeyName
 * reads the table directly; KeyFromName walks it and compares loosely, returning the first match.
 */
#include "platform/input/KeyNames.h"

#include <array>

namespace rt {

namespace {
// The entries must stand in the order of the Key enum. A key added there without a name here still
// compiles: the entries at the end are left as empty names.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> KeyNamesTable{
    "Esc", "Left",      "Right", "Up",   "Down",  "Space", "Enter", "F11",      "A", "B", "C",
    "D",   "E",         "F",     "G",    "H",     "I",     "J",     "K",        "L", "M", "N",
    "O",   "P",         "Q",     "R",    "S",     "T",     "U",     "V",        "W", "X", "Y",
    "Z",   "0",         "1",     "2",    "3",     "4",     "5",     "6",        "7", "8", "9",
    "Tab", "Backspace", "Shift", "Ctrl", "Pad A", "Pad X", "Pad Y", "Pad Start"};
}  // namespace

std::string_view KeyName(Key key) {
    const size_t index = static_cast<size_t>(key);
    return index < KeyNamesTable.size() ? KeyNamesTable[index] : std::string_view{};
}

namespace {
// Letters and digits only, in lower case: "Pad A", "pada" and "PADA" are one name.
bool KeyNamesSame(std::string_view a, std::string_view b) {
    // Gives the next character that is not a space, with A to Z lowered, or -1 at the end. Only
    // spaces are skipped, so "Pad-A" does not match "Pad A".
    auto next = [](std::string_view s, size_t& i) -> int {
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i == s.size()) return -1;
        const char c = s[i++];
        return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    };
    size_t i = 0, j = 0;
    for (;;) {
        const int x = next(a, i), y = next(b, j);
        if (x != y) return false;
        // Both are equal here, so -1 means both names ended together.
        if (x < 0) return true;
    }
}
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < KeyNamesTable.size(); ++i)
        if (KeyNamesSame(KeyNamesTable[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace rt
