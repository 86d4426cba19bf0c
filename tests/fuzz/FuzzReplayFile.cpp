// A replay file: any text, read as --replay reads it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayFile file;
    std::string error;
    if (!ParseReplay(text, "fuzz.rrec", file, error)) {
        if (error.rfind("fuzz.rrec", 0) != 0) __builtin_trap();  // a refusal names the file
        return 0;
    }
    // What was read comes in frame order and ends at the end line.
    int64_t last = 0;
    for (const ReplayEvent& event : file.events) {
        if (event.frame < last || event.frame > file.end.frame) __builtin_trap();
        last = event.frame;
    }
    // The end's fields read back as they were written.
    char line[600] = "1 end ";
    FormatReplayState(file.end.state, line + 6, sizeof line - 6);
    const std::string again =
        "road-trot replay 1\nseed 1\nclock 0\nview 1 1\nlang en\nmotion full\n" + std::string(line);
    ReplayFile reread;
    if (!ParseReplay(again, "again", reread, error) || reread.end.state.state != file.end.state.state ||
        reread.end.state.stores != file.end.state.stores || reread.end.state.score != file.end.state.score)
        __builtin_trap();
    return 0;
}
