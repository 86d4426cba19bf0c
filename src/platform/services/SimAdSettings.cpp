/*
 * Builds a network's settings from the keys under its prefix, checking each number against its
 * range. The struct's own initial values serve as the fallbacks, so defaults are kept in one
 * place.
 */
#include "platform/services/SimAdSettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace rt {

namespace {
// Both ends are allowed. A fill rate of 1.0 passes, while 1.5 is logged and replaced by the
// fallback; it is not clamped to the nearest end.
double ReadRange(const Settings& settings, const std::string& key, double fallback, double min, double max) {
    const double value = settings.Number(key, fallback);
    if (value >= min && value <= max) return value;  // also false for NaN
    Log::Error("settings \"" + settings.Origin() + "\": " + key + " must be a number from " +
               std::to_string(min) + " to " + std::to_string(max) + "; it is " + std::to_string(value) +
               ", so " + std::to_string(fallback) + " is used");
    return fallback;
}
}  // namespace

SimAdSettings SimAdSettings::Read(const Settings& settings, std::string_view prefix) {
    SimAdSettings out;
    const std::string base(prefix);
    out.enabled = settings.Bool(base + ".enabled", out.enabled);
    out.fillRate = ReadRange(settings, base + ".fillRate", out.fillRate, 0.0, 1.0);
    out.loadDelaySeconds =
        ReadRange(settings, base + ".loadDelaySeconds", out.loadDelaySeconds, 0.0, MaxLoadDelaySeconds);
    out.failureRate = ReadRange(settings, base + ".failureRate", out.failureRate, 0.0, 1.0);
    return out;
}

}  // namespace rt
