// The game's mirror writes reach the local cloud store in the cloud folder (they used to go to a
// store that was never opened, and vanished).
#include <gtest/gtest.h>

#include "data/KZDataManager.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "support/GameFixture.h"

namespace {

using CloudMirrorTest = rt::test::GameFixture;

TEST_F(CloudMirrorTest, MirroredValuesReachTheCloudFolder) {
    KZDataManager& data = game->GetData();
    data.Create();
    data.AddCoin(7);
    data.SetBestScore(519);
    EXPECT_EQ(data.GetCloudSaveCoin(), 7);

    // Another profile sharing the cloud folder sees them once the writes have left the game.
    ASSERT_TRUE(game->GetCloud().WaitForWrites(5.0));
    rt::LocalCloudKeyValueStore other((dir / "cloud").string());
    other.Open();
    EXPECT_EQ(other.GetLong("coin"), 7);
    EXPECT_EQ(other.GetLong("bestScore"), 519);
    EXPECT_GT(other.GetLong("saveCloudServicesDate"), 0);
}

}  // namespace
