#pragma once
// What the bot plays: the endless waves, or the stages.
#include <string_view>

enum class BotMode { Endless, Stage };

// "endless", "stage": the names of the command line and the report.
const char* ToString(BotMode mode);
// "endless", "stage" (the next stage not cleared yet; stage level and number 0) or "stage:L-N"
// (stage N of level L, both from 1).
bool ParseBotMode(std::string_view text, BotMode& mode, int* stageLevel = nullptr, int* stageNum = nullptr);
