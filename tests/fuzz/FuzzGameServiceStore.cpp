// The shared game service file: any bytes on disk, then the leaderboards and achievements read
// and written as the game's service does.
#include "FuzzStoreFile.h"
#include "platform/services/GameServiceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStoreFile file(rt::GameServiceStore::FileName);
    file.Write(data, size);
    rt::GameServiceStore store(file.Directory());
    store.Open();
    std::vector<rt::GameServiceScore> top;
    std::optional<rt::GameServiceScore> own;
    for (const int64_t scope : {int64_t{0}, int64_t{20814}})
        store.LoadScores("cubetrek.score", scope, 50, "me", top, own);
    std::vector<rt::GameServiceAchievement> achievements;
    store.LoadAchievements("me", {"cubetrek.10times", "cubetrek.character.flag"}, achievements);
    if (store.SetPlayer("me", "Me") && store.ReportScore("cubetrek.score", "me", 7, 20814, 1)) {
        if (!store.LoadScores("cubetrek.score", 20814, 50, "me", top, own) || !own || own->value < 7) abort();
    }
    return 0;
}
