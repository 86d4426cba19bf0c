#include "bot/BotMode.h"

const char* ToString(BotMode mode) {
    return mode == BotMode::Stage ? "stage" : "endless";
}

bool ParseBotMode(std::string_view text, BotMode& mode) {
    if (text == "endless") {
        mode = BotMode::Endless;
    } else if (text == "stage") {
        mode = BotMode::Stage;
    } else {
        return false;
    }
    return true;
}
