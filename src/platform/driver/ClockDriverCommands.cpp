/*
 * Puts a local clock under the driver's control: one getter reads it, and one command moves or
 * sets it. Both callbacks hold the clock by reference, so it must live as long as the driver can
 * still call them. The command checks its argument before it touches the clock, so a refused line
 * leaves the time as it was. After a change it reads the clock back, so the reply shows the time
 * really in force.
 */
#include "platform/driver/ClockDriverCommands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/driver/Driver.h"
#include "platform/loop/GameTimeLocalClock.h"

namespace rt {
namespace {
// A hundred years either way: enough for any test of the dates, far from the ticks' ends.
constexpr double kMaxClockMoveSeconds = 100.0 * 366 * 86'400;
}  // namespace

void AddClockCommands(Driver& driver, GameTimeLocalClock& clock) {
    driver.AddGetter("clock", [&clock] {
        return nlohmann::ordered_json(GameTimeLocalClock::FormatLocalDate(clock.NowTicks()));
    });
    driver.AddCommand(
        "clock",
        [&clock](const std::vector<std::string>& args, nlohmann::ordered_json& reply) -> std::string {
            if (args.size() == 2 && args[0] == "advance") {
                double seconds = 0.0;
                const std::string& text = args[1];
                auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
                // from_chars stops at the first character it cannot use, so the pointer check
                // turns away "10s". It also reads "nan", which the range comparison would let
                // through.
                if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(seconds) ||
                    std::fabs(seconds) > kMaxClockMoveSeconds)
                    return "clock advance needs a number of seconds, at most a hundred years either way, not "
                           "\"" +
                           text + "\"";
                clock.AdvanceSeconds(seconds);
            } else if (args.size() == 2 && args[0] == "set") {
                int64_t ticks = 0;
                if (!GameTimeLocalClock::ParseLocalDate(args[1], ticks))
                    return "clock set needs a local date like 2027-01-02 or 2027-01-02T09:30[:15], not \"" +
                           args[1] + "\"";
                clock.SetNow(ticks);
            } else {
                return "clock needs \"advance SECONDS\" or \"set DATE\"";
            }
            reply["clock"] = GameTimeLocalClock::FormatLocalDate(clock.NowTicks());
            return {};
        });
}

}  // namespace rt
