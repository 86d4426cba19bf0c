#pragma once
// `road-trot --data-dir DIR --print-save`: shows a player (or support) everything the game has
// stored, as one JSON object with one member per store:
//     {"SaveData.es3": {...}, "Preferences.db": {...}, "Preferences.db (obscured)": {...}}
// An absent store prints as {}; an unreadable one as null, with an error line on the log.
// Reads only: nothing on disk changes, a damaged file is not moved.
#include <ostream>
#include <string>

// Returns the process exit code: 0 when every store present could be read, 1 otherwise.
int PrintSaveData(const std::string& dataDir, std::ostream& out);
