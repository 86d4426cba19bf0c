/*
 * Registers the driver's bot command, which turns text arguments into options, plays the runs
 * inside the handler and puts the report in the reply. Bad arguments return the usage text before
 * a Bot is built. An empty string means success.
 */
#include "bot/BotDriverCommands.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "platform/driver/Driver.h"

namespace {
constexpr int kBotCommandMaxRuns = 100000;
constexpr const char* kBotCommandUsage =
    "bot needs RUNS (1 to 100000), then endless, stage or stage:L-N, "
    "seed=N and continue as wanted";

template <typename Number>
bool BotCommandNumber(const std::string& text, Number& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Parsing stops at the first character that does not fit, so 12x leaves ptr at the x and is
    // refused.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

void AddBotDriverCommands(rt::Driver& driver, rt::Engine& engine) {
    // Shared because the handler outlives this call. After seed=7 the next default is 8, even if
    // that bot stops early; a refused command leaves it unchanged.
    auto nextSeed = std::make_shared<uint64_t>(1);
    driver.AddCommand(
        "bot",
        [&driver, &engine, nextSeed](const std::vector<std::string>& args,
                                     nlohmann::ordered_json& reply) -> std::string {
            BotOptions options;
            options.seed = *nextSeed;
            if (args.empty() || !BotCommandNumber(args[0], options.runs) || options.runs < 1 ||
                options.runs > kBotCommandMaxRuns)
                return kBotCommandUsage;
            for (size_t i = 1; i < args.size(); ++i) {
                const std::string& arg = args[i];
                if (arg == "continue") {
                    options.takeContinue = true;
                } else if (arg.rfind("seed=", 0) == 0) {
                    if (!BotCommandNumber(arg.substr(5), options.seed)) return kBotCommandUsage;
                } else if (!ParseBotMode(arg, options.mode, &options.stageLevel, &options.stageNum)) {
                    return kBotCommandUsage;
                }
            }
            *nextSeed = options.seed + 1;
            Bot bot(driver, engine, options);
            std::string error;
            const bool played = bot.Run(error);
            // Set before the outcome is checked, so a stopped bot still reports its finished runs.
            reply["report"] = bot.Report().ToJson();
            if (!played) return "the bot stopped: " + error;
            return {};
        });
}
