#pragma once
// How one simulated ad network behaves: whether it serves at all, how often a load finds an ad,
// how long a load takes (real seconds) and how often a shown ad fails to play. Read from the
// settings under the network's key ("ads.networkA.fillRate", ...).
#include <string_view>

namespace rt {

class Settings;

struct SimAdSettings {
    bool enabled = true;
    double fillRate = 1.0;          // share of loads that find an ad, 0 to 1
    double loadDelaySeconds = 1.0;  // real time from a load request to its answer
    double failureRate = 0.0;       // share of shown ads that fail to play, 0 to 1

    static constexpr double MaxLoadDelaySeconds = 600.0;

    // The values under `prefix`; a missing or bad value is an error line naming the file, the
    // key and what was expected, and its default is used.
    static SimAdSettings Read(const Settings& settings, std::string_view prefix);
};

}  // namespace rt
