// The shared local cloud file: any bytes on disk, then the mirrored keys read as the game reads them.
#include "FuzzStoreFile.h"
#include "platform/services/LocalCloudKeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStoreFile file(rt::LocalCloudKeyValueStore::FileName);
    file.Write(data, size);
    rt::LocalCloudKeyValueStore cloud(file.Directory());
    cloud.Open();
    for (const char* key : {"coin", "bestScore", "userLv", "playCountAllTime", "unlockedPatternCount",
                            "dailyRewardDate_0", "saveCloudServicesDate", "a", "b", "k"}) {
        cloud.GetLong(key);
        cloud.GetBool(key);
    }
    cloud.SetLong("coin", 3);
    if (cloud.GetLong("coin") != 3) abort();
    return 0;
}
