#pragma once
// What the bot plays: the endless waves, or the stages.
#include <string_view>

enum class BotMode { Endless, Stage };

// "endless", "stage": the names of the command line and the report.
const char* ToString(BotMode mode);
bool ParseBotMode(std::string_view text, BotMode& mode);
