// A character's frames by name, from the character folders: the default pattern from the real
// art, and the names that cannot be dressed.
#include <gtest/gtest.h>

#include "data/TempDirectory.h"
#include "platform/resources/Resources.h"
#include "world/KZTDCharacterTextures.h"

#include <filesystem>
#include <fstream>

namespace world_test {
namespace {

TEST(CharacterTexturesTest, DefaultPatternHasItsTwoFramesInOrder) {
    rt::Resources resources(rt::Resources::DefaultRoots());
    std::vector<rt::TexturePtr> frames;
    KZCharacterType kind = KZCharacterType::None;
    ASSERT_TRUE(KZTDCharacterTextures::Load(resources, "Pattern00", frames, kind));
    EXPECT_EQ(kind, KZCharacterType::Pattern);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name, "Textures/Character/Pattern/00");
    EXPECT_EQ(frames[1]->name, "Textures/Character/Pattern/00_1");
    for (const rt::TexturePtr& frame : frames)
        EXPECT_GT(frame->image.width, 0);
}

// A folder of our own: faces come four to a character, in name order, from the folder's start.
class CharacterFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path faces = std::filesystem::path(root.Path()) / "Textures/Character/Face";
        std::filesystem::create_directories(faces);
        for (const char* name : {"00", "00_1", "00_2", "00_3", "21", "21_1", "21_2", "21_3", "30", "30_1"})
            std::filesystem::copy_file(Png(), faces / (std::string(name) + ".png"));
        resources.SetRoots({root.Path()});
    }
    // Any small picture will do; the default pattern's first frame is at hand.
    static std::filesystem::path Png() {
        rt::Resources real(rt::Resources::DefaultRoots());
        return real.ResolvePath("Textures/Character/Pattern/00", rt::Resources::kTextureExtensions);
    }
    TempDirectory root;
    rt::Resources resources;
    std::vector<rt::TexturePtr> frames;
    KZCharacterType kind = KZCharacterType::None;
};

TEST_F(CharacterFolderTest, FaceTakesTheFourFramesFromItsFirst) {
    ASSERT_TRUE(KZTDCharacterTextures::Load(resources, "Face21", frames, kind));
    EXPECT_EQ(kind, KZCharacterType::Face);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]->name, "Textures/Character/Face/21");
    EXPECT_EQ(frames[3]->name, "Textures/Character/Face/21_3");
}

// Each fault gives no frames (the cube keeps its look) rather than a wrong or partial dress.
TEST_F(CharacterFolderTest, NamesThatCannotBeDressedGiveNoFrames) {
    for (const char* name : {"Face30",    // only two of its four frames exist
                             "Face00_1",  // a frame inside a character, not a first frame
                             "Face99",    // not in the folder
                             "Flag00",    // no flag folder at all
                             "Robot00",   // no kind
                             ""}) {
        frames.push_back(nullptr);
        EXPECT_FALSE(KZTDCharacterTextures::Load(resources, name, frames, kind)) << name;
        EXPECT_TRUE(frames.empty()) << name;
    }
}

}  // namespace
}  // namespace world_test
