#pragma once
// Knows the stages: how many levels and stages there are, where each stage's two files are
// (the rules in "Data/Stage/Lv{level}/Condition/{stage:000}", the car timetable in
// "Data/Stage/Lv{level}/Car/{stage:000}"), and reads them. The last file of each kind that was
// read is kept, so the several readers of one stage (cube, camera, HUD, preview, spawner) share
// one parse and one object; callers must not change it.
//
// A stage file that is missing or does not read is an error line naming the file and what is
// wrong; such a stage is unplayable (the stage grid shows it locked) and its getters give null.
// The authoring writers put a starting file for a new stage into a project's data folder; the
// stage tool calls them, the game never does.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "stage/KZStageCarData.h"
#include "stage/KZStageConditionData.h"

class KZStageManager : public rt::Behaviour, public rt::Singleton<KZStageManager> {
public:
    static constexpr const char* ConditionPathFormat = "Data/Stage/Lv{0}/Condition/{1}";
    static constexpr const char* CarPathFormat = "Data/Stage/Lv{0}/Car/{1}";
    static constexpr int MaxCarLane = 8;
    // The design table's ranges beyond the car writer's checks: a stage outside them cannot be
    // played (cleared at once, or cars that never come or come nowhere).
    static constexpr int MaxCycle = 999;
    static constexpr double MaxCarTimeSeconds = 3600.0;

    // Stages of each level, in level order: one level of sixteen stages.
    std::vector<int> arrLevelStageCount{16};

    // Where the authoring writers write ("{dataFolder}/KAZEMO/Resources/{path}.txt"); empty in
    // the game.
    std::string authoringDataFolder;

    void Create();

    int GetTotalLevelCount() const { return static_cast<int>(arrLevelStageCount.size()); }
    // 0 (with an error line) for a level that does not exist.
    int GetTotalStageCount(int level) const;
    // The largest stage count of any level, at least 1: the stage grid makes this many buttons.
    int maxStageCount() const { return maxStageCount_; }

    // Cached reads: the same object as the last call while the level and stage stay the same.
    // Null when the file is missing or malformed (logged).
    const KZStageConditionData* GetStageConditionData(int level, int stage);
    const std::vector<KZStageCarData>* GetStageCarData(int level, int stage);

    // The resource paths; each is built into the one text builder from empty (the reference is
    // good until the next path is built).
    const std::string& GetStageConditionDataPathBehindResources(int level, int stage);
    const std::string& GetStageCarDataPathBehindResources(int level, int stage);

    // Uncached reads. False with `why` saying which file and what is wrong (not logged).
    bool LoadStageConditionData(int level, int stage, KZStageConditionData& out, std::string& why);
    bool LoadStageCarData(int level, int stage, std::vector<KZStageCarData>& out, std::string& why);

    // Whether both files of a stage read. Each stage is checked once per game; a stage that
    // does not is logged then, and `why` (optional) gets the reason.
    bool IsStagePlayable(int level, int stage, std::string* why = nullptr);

    // Authoring writers: a new stage's condition file (both directions, two cycles, running and
    // braking allowed) and car file (a built-in timetable, each entry checked with an error
    // line per fault; the file is written anyway). False when the file could not be written.
    bool SaveStageConditionData(int level, int stage);
    bool SaveStageCarData(int level, int stage);
    // The checks of the car writer, one error line per fault; the number of faults.
    static int CheckStageCarData(const std::vector<KZStageCarData>& arr);
    // Whether a stage's rules and its cars keep within the design table: a goal of 1 to 999
    // cycles; car levels 1 to 6, lanes 0 to 8, times from 0 to an hour in schedule order. False
    // with the first fault in `why`.
    static bool IsConditionWithinDesign(const KZStageConditionData& condition, std::string& why);
    static bool AreCarsWithinDesign(const std::vector<KZStageCarData>& cars, std::string& why);

private:
    const std::string& BuildPath(const char* kind, int level, int stage);
    bool LoadText(const std::string& path, std::string& text, std::string& why) const;
    bool WriteAuthoringFile(const std::string& path, const std::string& text);
    bool IsValidStage(int level, int stage) const;
    // Both design checks, `why` naming the file at fault.
    bool IsWithinDesign(int level, int stage, const KZStageConditionData& condition,
                        const std::vector<KZStageCarData>& cars, std::string& why);

    int maxStageCount_ = 1;
    std::string sb;

    std::optional<KZStageConditionData> lastLoadedStageConditionData;
    int lastLoadedStageConditionLevel = 0;
    int lastLoadedStageConditionStageNum = 0;

    std::vector<KZStageCarData> arrLastLoadedStageCarData;
    bool hasLastLoadedStageCarData = false;
    int lastLoadedStageCarLevel = 0;
    int lastLoadedStageCarStageNum = 0;

    // Per level, per stage: 0 not checked yet, 1 playable, -1 not.
    std::vector<std::vector<signed char>> arrStagePlayable;
    std::vector<std::vector<std::string>> arrStageProblem;
};
