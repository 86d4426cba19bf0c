// The stage designer's tool (development only; the game never writes stage files).
//
//   stage-tool new --project DIR --level L --stage N
//       writes a new stage's starting files, the condition (both directions, two cycles,
//       running and braking allowed) and a built-in timetable, to
//       DIR/KAZEMO/Resources/Data/Stage/LvL/{Condition,Car}/NNN.txt, for the designer to edit.
//   stage-tool check [--assets DIR]
//       reads every stage of the game (from DIR, default the source assets), checks each
//       timetable (order, car level, lane) and prints one line per stage; exit 1 on any fault.
//   stage-tool bot [--level L] [--stage N | --stages A-B] [--seeds S] [--assets DIR]
//       the built-in bot plays each stage (default: all of level 1) from the save a player would
//       have, once for each seed 1 to S (default 32), until it clears it (at most 10 attempts),
//       and prints the attempts it needed on average and how often it cleared at the first;
//       the stage files are read from DIR first (default: the game's own).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "StageBotTrial.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "stage/KZStageManager.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: stage-tool new --project DIR --level L --stage N\n"
                 "       stage-tool check [--assets DIR]\n"
                 "       stage-tool bot [--level L] [--stage N | --stages A-B] [--seeds S] [--assets DIR]\n");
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

// "A-B", both from 1 to 999, A at most B.
bool ParseRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) &&
           first <= last;
}

// `levelCount` levels, `stageCount` stages in the options' level.
int PlayWithBot(StageBotTrialOptions options, int levelCount, int stageCount) {
    if (options.level > levelCount) {
        std::fprintf(stderr, "stage-tool: the game has no level %d\n", options.level);
        return 2;
    }
    if (options.firstStage == 0) {
        options.firstStage = 1;
        options.lastStage = stageCount;
    }
    if (options.lastStage > stageCount) {
        std::fprintf(stderr, "stage-tool: level %d has %d stages\n", options.level, stageCount);
        return 2;
    }
    const std::string settings = std::string(RT_SOURCE_ASSETS) + "/settings.json";
    if (!rt::Settings::Current().LoadFile(settings)) return 1;
    // Every seed is a new game: their information lines and the same warnings (no desktop for
    // reminders) would bury the figures.
    rt::Log::SetMinimumLevel(rt::LogLevel::Error);
    std::vector<StageBotTrialResult> results;
    std::string error;
    const bool played = StageBotTrial::Run(options, results, error);
    for (const StageBotTrialResult& result : results)
        std::printf("%s\n", StageBotTrial::Line(options.level, result).c_str());
    if (!played) {
        std::fprintf(stderr, "stage-tool: the bot stopped: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string project, assets = RT_SOURCE_ASSETS;
    int level = 0, stage = 0, firstStage = 0, lastStage = 0, seeds = 32;
    bool ownAssets = false;
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        if (key == "--project") {
            project = value;
        } else if (key == "--assets") {
            assets = value;
            ownAssets = true;
        } else if (key == "--level") {
            if (!ParseNumber(value, level)) return Usage();
        } else if (key == "--stage") {
            if (!ParseNumber(value, stage)) return Usage();
            firstStage = lastStage = stage;
        } else if (key == "--stages") {
            if (!ParseRange(value, firstStage, lastStage)) return Usage();
        } else if (key == "--seeds") {
            if (!ParseNumber(value, seeds)) return Usage();
        } else {
            return Usage();
        }
    }

    if (args[0] == "bot") {
        StageBotTrialOptions options;
        options.level = level == 0 ? 1 : level;
        options.firstStage = firstStage;
        options.lastStage = lastStage;
        options.seeds = seeds;
        if (ownAssets) options.stageAssets = assets;
        int levelCount = 0, stageCount = 0;
        {
            // The game's stage manager is a singleton: this one is gone before the games begin.
            rt::Node node("Stage Manager");
            KZStageManager* stages = node.AddComponent<KZStageManager>();
            stages->Create();
            levelCount = stages->GetTotalLevelCount();
            if (options.level <= levelCount) stageCount = stages->GetTotalStageCount(options.level);
        }
        return PlayWithBot(options, levelCount, stageCount);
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
