/*
 * Finds, reads, checks and writes the JSON files behind the stages. A level and stage number
 * become a resource path, LoadText turns the path into text, and the Load methods parse that text
 * into records. The Get methods wrap those reads with a cache of one stage per kind and log
 * failures, while IsStagePlayable adds the design checks and keeps a verdict per stage in tables
 * that Create sizes. Paths are built in one shared string, so a path reference must be used or
 * copied before the next is built. The Save methods write starting files under the authoring
 * folder.
 */
#include "stage/KZStageManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/ReadWholeFile.h"
#include "platform/core/RegularFile.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "stage/JsonHelper.h"
#include "traffic/KZTDCarContainer.h"

namespace {
constexpr const char* ErrorBanner = "\n\n ********* KAZEMO Error ********** \n ";
// No stage file comes near this; a larger one is refused, not read into memory.
constexpr std::size_t MaxStageFileBytes = 4 * 1024 * 1024;

// The timetable a new stage starts from.
const KZStageCarData DefaultStageCarData[] = {
    {1.0, 5, 5}, {1.5, 4, 8}, {1.6, 1, 6}, {1.8, 3, 2}, {2.8, 1, 1}, {4.3, 3, 7}, {4.8, 5, 8},
    {6.8, 2, 1}, {7.0, 3, 3}, {7.2, 1, 2}, {9.2, 3, 4}, {9.7, 1, 7}, {9.8, 1, 2}, {9.9, 2, 1},
};

// The number as the log lines print it ("1.5", "2").
std::string NumberText(double value) {
    char buffer[32];
    // %g drops trailing zeros and keeps six significant digits, so 3600.0 prints as "3600"; the
    // longest such text fits well within 32 characters.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
}  // namespace

// Sizes the verdict tables from arrLevelStageCount and sets them back to "not checked". Calling it
// again forgets earlier verdicts, so stages are then read and checked anew.
void KZStageManager::Create() {
    maxStageCount_ = 1;
    for (int count : arrLevelStageCount)
        if (count > maxStageCount_) maxStageCount_ = count;
    // Room for a usual path, so that building one does not reallocate:
    // "Data/Stage/Lv1/Condition/007" is 28 characters.
    sb.reserve(64);
    arrStagePlayable.assign(arrLevelStageCount.size(), {});
    arrStageProblem.assign(arrLevelStageCount.size(), {});
    for (size_t i = 0; i < arrLevelStageCount.size(); ++i) {
        // A negative count is taken as 0 before the cast; cast directly it would become a huge
        // size_t.
        arrStagePlayable[i].assign(static_cast<size_t>(std::max(arrLevelStageCount[i], 0)), 0);
        arrStageProblem[i].assign(static_cast<size_t>(std::max(arrLevelStageCount[i], 0)), {});
    }
}

int KZStageManager::GetTotalStageCount(int level) const {
    if (level < 1 || level > GetTotalLevelCount()) {
        rt::Log::Error(std::string(ErrorBanner) +
                       "KZStageManager.GetTotalStageCount: level = " + std::to_string(level) +
                       " does not exist (1 to " + std::to_string(GetTotalLevelCount()) + "); 0 stages");
        return 0;
    }
    return arrLevelStageCount[static_cast<size_t>(level - 1)];
}

// The quiet test of a 1-based pair, with no log line. The level is tested first because it is then
// used as an index: level 1 reads entry 0.
bool KZStageManager::IsValidStage(int level, int stage) const {
    return level >= 1 && level <= GetTotalLevelCount() && stage >= 1 &&
           stage <= arrLevelStageCount[static_cast<size_t>(level - 1)];
}

// ---- paths ----

const std::string& KZStageManager::BuildPath(const char* kind, int level, int stage) {
    sb.clear();
    sb += "Data/Stage/Lv";
    sb += std::to_string(level);
    sb += '/';
    sb += kind;
    sb += '/';
    char number[16];
    // Pads to three digits, as the file names have it: level 1, stage 7 of kind "Car" gives
    // "Data/Stage/Lv1/Car/007". A stage above 999 would keep its extra digits.
    std::snprintf(number, sizeof number, "%03d", stage);
    sb += number;
    return sb;
}

const std::string& KZStageManager::GetStageConditionDataPathBehindResources(int level, int stage) {
    return BuildPath("Condition", level, stage);
}

const std::string& KZStageManager::GetStageCarDataPathBehindResources(int level, int stage) {
    return BuildPath("Car", level, stage);
}

// ---- reading ----

bool KZStageManager::LoadText(const std::string& path, std::string& text, std::string& why) const {
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    if (loader == nullptr) {
        why = "\"" + path + "\": there are no game resources to read it from";
        return false;
    }
    const rt::Resources& resources = loader->GetResources();
    // The path carries no extension, so the resolver is given the text extensions to try; an empty
    // result means no file was found.
    const std::filesystem::path file = resources.ResolvePath(path, rt::Resources::kTextExtensions);
    if (file.empty()) {
        why = "\"" + path + "\" (.txt or .json) is missing from the game's data";
        return false;
    }
    // Read into a local, so `text` changes only when the whole read succeeds.
    std::string content, reason;
    if (!rt::ReadWholeFile(file.string(), MaxStageFileBytes, content, reason)) {
        why = file.string() + " could not be read: " + reason;
        return false;
    }
    text = std::move(content);
    return true;
}

bool KZStageManager::LoadStageConditionData(int level, int stage, KZStageConditionData& out,
                                            std::string& why) {
    // A copy, not the returned reference: the text behind that reference is overwritten by the
    // next path built.
    const std::string path = GetStageConditionDataPathBehindResources(level, stage);
    std::string text;
    if (!LoadText(path, text, why)) return false;
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "\"" + path + "\": it is not valid JSON (cut short, or a stray character)";
        return false;
    }
    std::string detail;
    if (!KZStageConditionData::FromJsonObject(doc, out, detail)) {
        why = "\"" + path + "\": " + detail;
        return false;
    }
    return true;
}

bool KZStageManager::LoadStageCarData(int level, int stage, std::vector<KZStageCarData>& out,
                                      std::string& why) {
    const std::string path = GetStageCarDataPathBehindResources(level, stage);
    std::string text;
    if (!LoadText(path, text, why)) return false;
    std::string detail;
    if (!JsonHelper::FromJson(text, out, detail)) {
        why = "\"" + path + "\": " + detail;
        return false;
    }
    return true;
}

// The returned pointer leads into the manager's own cache. Asking for another stage resets that
// cache, so a caller that holds the pointer over such a call must fetch it again.
const KZStageConditionData* KZStageManager::GetStageConditionData(int level, int stage) {
    if (lastLoadedStageConditionData && level == lastLoadedStageConditionLevel &&
        stage == lastLoadedStageConditionStageNum)
        return &*lastLoadedStageConditionData;
    // Emptied before the read, so a failure cannot leave the former stage's rules under the new
    // numbers. A failed read is not remembered: asking for the same stage again reads the file and
    // logs again.
    lastLoadedStageConditionData.reset();
    lastLoadedStageConditionLevel = level;
    lastLoadedStageConditionStageNum = stage;
    KZStageConditionData data;
    std::string why;
    if (!LoadStageConditionData(level, stage, data, why)) {
        rt::Log::Error(std::string(ErrorBanner) + "KZStageManager.GetStageConditionData: " + why +
                       "; stage " + std::to_string(level) + "-" + std::to_string(stage) +
                       " cannot be played");
        return nullptr;
    }
    lastLoadedStageConditionData = data;
    return &*lastLoadedStageConditionData;
}

// The vector returned is the same object for every stage, with its contents replaced when another
// stage is read. Iterators and references into it do not outlive such a call.
const std::vector<KZStageCarData>* KZStageManager::GetStageCarData(int level, int stage) {
    if (hasLastLoadedStageCarData && level == lastLoadedStageCarLevel && stage == lastLoadedStageCarStageNum)
        return &arrLastLoadedStageCarData;
    // The flag is dropped first and raised only after a full read, because the vector itself
    // serves as the read's output and cannot tell "failed" from "no cars".
    hasLastLoadedStageCarData = false;
    lastLoadedStageCarLevel = level;
    lastLoadedStageCarStageNum = stage;
    std::string why;
    if (!LoadStageCarData(level, stage, arrLastLoadedStageCarData, why)) {
        arrLastLoadedStageCarData.clear();
        rt::Log::Error(std::string(ErrorBanner) + "KZStageManager.GetStageCarData: " + why + "; stage " +
                       std::to_string(level) + "-" + std::to_string(stage) + " cannot be played");
        return nullptr;
    }
    hasLastLoadedStageCarData = true;
    return &arrLastLoadedStageCarData;
}

// Reads through the uncached Load methods, so going over many stages for the grid does not push
// out the stage whose cached data others are using. The verdict comes from the first call and
// later changes to the files are not noticed until Create runs again.
bool KZStageManager::IsStagePlayable(int level, int stage, std::string* why) {
    if (!IsValidStage(level, stage)) {
        if (why) *why = "stage " + std::to_string(level) + "-" + std::to_string(stage) + " does not exist";
        return false;
    }
    const size_t li = static_cast<size_t>(level - 1), si = static_cast<size_t>(stage - 1);
    // The tables may not cover this stage yet, if Create has not run or arrLevelStageCount has
    // grown since; Create rebuilds them to fit. It must come before the reference below is taken,
    // as it replaces the storage.
    if (li >= arrStagePlayable.size() || si >= arrStagePlayable[li].size()) Create();
    signed char& known = arrStagePlayable[li][si];
    if (known == 0) {
        KZStageConditionData condition;
        std::vector<KZStageCarData> cars;
        std::string problem;
        // The && chain stops at the first failure, so `problem` describes that one. The design
        // check comes last because it needs both records filled.
        const bool ok = LoadStageConditionData(level, stage, condition, problem) &&
                        LoadStageCarData(level, stage, cars, problem) &&
                        IsWithinDesign(level, stage, condition, cars, problem);
        known = ok ? 1 : -1;
        if (!ok) {
            arrStageProblem[li][si] = problem;
            rt::Log::Error(std::string(ErrorBanner) + "KZStageManager.IsStagePlayable: " + problem +
                           "; stage " + std::to_string(level) + "-" + std::to_string(stage) +
                           " cannot be played and shows locked");
        }
    }
    // For a playable stage this is the empty text, so `why` is overwritten on success too.
    if (why) *why = arrStageProblem[li][si];
    return known > 0;
}

// ---- authoring ----

bool KZStageManager::WriteAuthoringFile(const std::string& path, const std::string& text) {
    if (authoringDataFolder.empty()) {
        rt::Log::Error("KZStageManager: no project data folder to write \"" + path + "\" into");
        return false;
    }
    // The extension is added here since resource paths go without one; the result is among those
    // LoadText accepts.
    const std::filesystem::path file =
        std::filesystem::path(authoringDataFolder) / "KAZEMO" / "Resources" / (path + ".txt");
    // The error code is there to keep this call from throwing and is not examined; a failure to
    // write the file is reported by the steps below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    rt::RegularFile out;
    std::string why;
    // The first step that fails leaves its reason in `why` and skips the rest. Closing counts as a
    // step, since a write error may only show up then.
    if (!out.Open(file.string(), rt::FileAccess::Replace, why) || !out.WriteAll(text, why) ||
        !out.Close(why)) {
        rt::Log::Error("KZStageManager: " + file.string() + " could not be written: " + why);
        return false;
    }
    rt::Log::Info("KZStageManager: wrote " + file.string());
    return true;
}

// The two cycles lie within 1 to MaxCycle, so the new file passes IsConditionWithinDesign as
// written.
bool KZStageManager::SaveStageConditionData(int level, int stage) {
    KZStageConditionData data;
    data.isBothDir = true;
    data.cycle = 2;
    data.canAccel = true;
    data.canBrake = true;
    const std::string text = data.ToJsonObject().dump();
    return WriteAuthoringFile(GetStageConditionDataPathBehindResources(level, stage), text);
}

// Goes through the whole list and counts, where AreCarsWithinDesign stops at the first fault. For
// level and lane it tests upper limits; the lower ones are tested there.
int KZStageManager::CheckStageCarData(const std::vector<KZStageCarData>& arr) {
    int faults = 0;
    double previousTime = 0.0;
    for (size_t i = 0; i < arr.size(); ++i) {
        const KZStageCarData& car = arr[i];
        // Equal times pass, so two cars may enter together.
        if (car.time < previousTime) {
            rt::Log::Error("Car show time order Error!!! \n" + std::to_string(i) +
                           " : time = " + NumberText(car.time) + " must be bigger than previous index's.");
            ++faults;
        }
        if (car.level > 6) {
            rt::Log::Error("Car level Error!!! \n" + std::to_string(i) +
                           " : level = " + std::to_string(car.level) + " is bigger than MaxCarLevel.");
            ++faults;
        }
        if (car.lane > MaxCarLane) {
            rt::Log::Error("Car lane Error!!! \n" + std::to_string(i) +
                           " : lane = " + std::to_string(car.lane) + " is bigger than 8.");
            ++faults;
        }
        // Moves on even after a fault, so each car is compared with its direct neighbour: times 5,
        // 3, 4 count one fault, at index 1, because 4 is compared with 3.
        previousTime = car.time;
    }
    return faults;
}

bool KZStageManager::IsConditionWithinDesign(const KZStageConditionData& condition, std::string& why) {
    // A condition file without its cycle key reads as 0 and is turned away here, with the added
    // hint that the file may be empty.
    if (condition.cycle >= 1 && condition.cycle <= MaxCycle) return true;
    why = "its goal of " + std::to_string(condition.cycle) + " cycles is outside 1 to " +
          std::to_string(MaxCycle) + (condition.cycle == 0 ? " (an empty condition file?)" : "");
    return false;
}

// Not static like the two checks it calls, since it builds the path for the message. The rules are
// checked before the cars, so a stage with faults in both files reports the rules.
bool KZStageManager::IsWithinDesign(int level, int stage, const KZStageConditionData& condition,
                                    const std::vector<KZStageCarData>& cars, std::string& why) {
    std::string fault;
    if (!IsConditionWithinDesign(condition, fault)) {
        why = "\"" + GetStageConditionDataPathBehindResources(level, stage) + "\": " + fault;
        return false;
    }
    if (!AreCarsWithinDesign(cars, fault)) {
        why = "\"" + GetStageCarDataPathBehindResources(level, stage) + "\": " + fault;
        return false;
    }
    return true;
}

// An empty timetable passes, as there is no car to fault. `why` counts cars from 0.
bool KZStageManager::AreCarsWithinDesign(const std::vector<KZStageCarData>& cars, std::string& why) {
    double previousTime = 0.0;
    for (size_t i = 0; i < cars.size(); ++i) {
        const KZStageCarData& car = cars[i];
        const std::string which = "car " + std::to_string(i) + " ";
        if (car.level < 1 || car.level > KZTDCarContainer::MaxCarLevel) {
            why = which + "has level " + std::to_string(car.level) + ", outside 1 to " +
                  std::to_string(KZTDCarContainer::MaxCarLevel);
            return false;
        }
        if (car.lane < 0 || car.lane > MaxCarLane) {
            why = which + "is on lane " + std::to_string(car.lane) + ", outside 0 to " +
                  std::to_string(MaxCarLane);
            return false;
        }
        // Written as a negated range so that a time that is not a number fails as well. Starting
        // from 0 bars a negative first time: 1.5 then 1.6 passes, while 1.6 then 1.5 is refused as
        // coming before the previous car's 1.6 s.
        if (!(car.time >= previousTime && car.time <= MaxCarTimeSeconds)) {
            why = which + "comes at " + NumberText(car.time) + " s, not between the previous car's " +
                  NumberText(previousTime) + " s and " + NumberText(MaxCarTimeSeconds) + " s";
            return false;
        }
        previousTime = car.time;
    }
    return true;
}

bool KZStageManager::SaveStageCarData(int level, int stage) {
    // A copy as a vector, which both the check and ToJson take. The built-in cars run from 1.0 to
    // 9.9 s in rising order, with levels 1 to 5 and lanes 1 to 8, so the check finds no fault in
    // them.
    const std::vector<KZStageCarData> arr(std::begin(DefaultStageCarData), std::end(DefaultStageCarData));
    CheckStageCarData(arr);
    return WriteAuthoringFile(GetStageCarDataPathBehindResources(level, stage), JsonHelper::ToJson(arr));
}
