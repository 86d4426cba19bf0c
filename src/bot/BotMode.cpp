/*
 * Converts a bot mode to its name and parses a mode text, with an optional stage choice, back.
 */
#include "bot/BotMode.h"

#include <charconv>

namespace {
bool ParsePositive(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr at the end rejects trailing characters such as "3x"; empty or overflowing text
    // sets ec.
    return ec == std::errc() && ptr == end && value >= 1 && value <= 999;
}
}  // namespace

const char* ToString(BotMode mode) {
    return mode == BotMode::Stage ? "stage" : "endless";
}

bool ParseBotMode(std::string_view text, BotMode& mode, int* stageLevel, int* stageNum) {
    int level = 0, stage = 0;
    if (text == "endless") {
        mode = BotMode::Endless;
    } else if (text == "stage") {
        mode = BotMode::Stage;
    } else if (text.starts_with("stage:")) {
        const std::string_view which = text.substr(6);
        // "stage:3-12" gives level 3, stage 12; "stage:1-2-3" fails because "2-3" is left for the
        // stage.
        const size_t dash = which.find('-');
        if (dash == std::string_view::npos || !ParsePositive(which.substr(0, dash), level) ||
            !ParsePositive(which.substr(dash + 1), stage))
            return false;
        mode = BotMode::Stage;
    } else {
        return false;
    }
    // Rejected text has returned by now, leaving mode and both outputs untouched.
    if (stageLevel != nullptr) *stageLevel = level;
    if (stageNum != nullptr) *stageNum = stage;
    return true;
}
