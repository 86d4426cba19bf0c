// The stage designer's tool (development only; the game never writes stage files).
//
//   stage-tool new --project DIR --level L --stage N
//       writes a new stage's starting files, the condition (both directions, two cycles,
//       running and braking allowed) and a built-in timetable, to
//       DIR/KAZEMO/Resources/Data/Stage/LvL/{Condition,Car}/NNN.txt, for the designer to edit.
//   stage-tool check [--assets DIR]
//       reads every stage of the game (from DIR, default the source assets), checks each
//       timetable (order, car level, lane) and prints one line per stage; exit 1 on any fault.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "stage/KZStageManager.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: stage-tool new --project DIR --level L --stage N\n"
                 "       stage-tool check [--assets DIR]\n");
    return 2;
}

bool ParseNumber(const std::string& text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || n < 1 || n > 999) return false;
    value = static_cast<int>(n);
    return true;
}

int Check(KZStageManager& stages) {
    int faults = 0;
    for (int level = 1; level <= stages.GetTotalLevelCount(); ++level) {
        for (int stage = 1; stage <= stages.GetTotalStageCount(level); ++stage) {
            std::string why;
            if (!stages.IsStagePlayable(level, stage, &why)) {
                std::printf("Lv %d-%-3d  cannot be read: %s\n", level, stage, why.c_str());
                ++faults;
                continue;
            }
            const KZStageConditionData rules = *stages.GetStageConditionData(level, stage);
            const std::vector<KZStageCarData>& cars = *stages.GetStageCarData(level, stage);
            faults += KZStageManager::CheckStageCarData(cars);
            std::set<int> levels;
            for (const KZStageCarData& car : cars)
                levels.insert(car.level);
            std::string levelText;
            for (int l : levels)
                levelText += (levelText.empty() ? "" : ",") + std::to_string(l);
            std::printf(
                "Lv %d-%-3d  goal %d  %-7s  run %s  brake %s  %3zu cars  levels %-11s  last at %6.1f s\n",
                level, stage, rules.cycle, rules.isBothDir ? "two-way" : "one-way",
                rules.canAccel ? "O" : "X", rules.canBrake ? "O" : "X", cars.size(), levelText.c_str(),
                cars.empty() ? 0.0 : cars.back().time);
        }
    }
    return faults == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string project, assets = RT_SOURCE_ASSETS;
    int level = 0, stage = 0;
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        if (key == "--project") {
            project = value;
        } else if (key == "--assets") {
            assets = value;
        } else if (key == "--level") {
            if (!ParseNumber(value, level)) return Usage();
        } else if (key == "--stage") {
            if (!ParseNumber(value, stage)) return Usage();
        } else {
            return Usage();
        }
    }

    rt::Resources resources({std::filesystem::path(assets)});
    rt::TypeRegistry registry;
    rt::SceneLoader loader(resources, registry);
    rt::Node node("Stage Manager");
    KZStageManager* stages = node.AddComponent<KZStageManager>();
    stages->Create();

    if (args[0] == "check") return Check(*stages);
    if (args[0] != "new" || project.empty() || level == 0 || stage == 0) return Usage();
    stages->authoringDataFolder = project;
    const bool written =
        stages->SaveStageConditionData(level, stage) && stages->SaveStageCarData(level, stage);
    return written ? 0 : 1;
}
