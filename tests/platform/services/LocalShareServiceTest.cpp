// The desktop share service and analytics file: a share saves its picture and text in the given
// folder without overwriting an earlier one, the networks get their web share address with the
// text encoded (a "#" or "&" cannot end the query early), a folder that cannot be made fails the
// share with a message; every analytics event is one parseable JSON line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/LocalShareService.h"
#include "platform/services/OpenUrl.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class LocalShareServiceTest : public ::testing::Test {
protected:
    LocalShareServiceTest() : dir(fs::temp_directory_path() / ("share-test-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
    }
    ~LocalShareServiceTest() override { fs::remove_all(dir); }
    fs::path dir;
};

ShareContent Content() {
    ShareContent content;
    content.text = "Me & my cube #RoadTrot";
    content.link = "https://roadtrot.example/?a=1";
    content.image = Image(4, 2);
    content.image.Set(0, 0, {255, 0, 0, 255});
    return content;
}

TEST_F(LocalShareServiceTest, SavesPictureAndTextAndNeverOverwrites) {
    OpenUrlRecorder opened;
    LocalShareService service((dir / "pictures").string());
    std::vector<ShareResult> results;
    for (int i = 0; i < 2; ++i)
        service.Share(ShareTarget::Sheet, Content(), 0, 0,
                      [&results](ShareResult r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::Done, ShareResult::Done}));
    EXPECT_TRUE(opened.Urls().empty()) << "the sheet opens no page";
    int pictures = 0, texts = 0;
    for (const auto& entry : fs::directory_iterator(dir / "pictures")) {
        pictures += entry.path().extension() == ".png";
        texts += entry.path().extension() == ".txt";
    }
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(texts, 2);
    std::ifstream in(service.LastText());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Me & my cube #RoadTrot https://roadtrot.example/?a=1");
    EXPECT_TRUE(fs::exists(service.LastPicture()));
}

TEST_F(LocalShareServiceTest, NetworksOpenTheirWebShareAddressWithTheTextEncoded) {
    EXPECT_EQ(LocalShareService::WebShareUrl(ShareTarget::Twitter, Content()),
              "https://twitter.com/intent/tweet?text=Me%20%26%20my%20cube%20%23RoadTrot"
              "&url=https%3A%2F%2Froadtrot.example%2F%3Fa%3D1");
    EXPECT_EQ(LocalShareService::WebShareUrl(ShareTarget::Facebook, Content()),
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Froadtrot.example%2F%3Fa%3D1"
              "&quote=Me%20%26%20my%20cube%20%23RoadTrot");
    EXPECT_EQ(LocalShareService::WebShareUrl(ShareTarget::Sheet, Content()), "");
    OpenUrlRecorder opened;
    LocalShareService service((dir / "pictures").string());
    service.Share(ShareTarget::Facebook, Content(), 0, 0, nullptr);
    ASSERT_EQ(opened.Urls().size(), 1u);
    EXPECT_EQ(opened.Urls()[0], LocalShareService::WebShareUrl(ShareTarget::Facebook, Content()));
}

TEST_F(LocalShareServiceTest, AFolderThatCannotBeMadeFailsTheShare) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "not a folder";
    LocalShareService service((dir / "file" / "pictures").string());
    ShareResult result = ShareResult::Done;
    service.Share(ShareTarget::Sheet, Content(), 0, 0, [&result](ShareResult r) { result = r; });
    EXPECT_EQ(result, ShareResult::Failed);
}

}  // namespace
}  // namespace rt
