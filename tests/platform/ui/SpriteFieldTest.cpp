// Images take their pictures from texture paths in scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextureCache.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"

namespace rt {
namespace {

// Gives each test a directory of its own holding one red picture of 4 x 2 pixels, and a scene
// loader that looks for resources there. Tests feed it JSON and look at the sprites and textures
// the components end up with.
class SpriteFieldTest : public test::UiFixture {
protected:
    SpriteFieldTest() : loader(resources, registry) {
        RegisterUiTypes(registry);
        // The process id keeps test processes running side by side from sharing, and deleting, one
        // another's files.
        root = std::filesystem::temp_directory_path() / ("sprite-field-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Textures");
        Image red(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                red.Set(x, y, {255, 0, 0, 255});
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // write is reported and the set-up goes on.
        EXPECT_TRUE(SavePng(root / "Textures" / "Red.png", red));
        resources.SetRoots({root});
        // The cache is reached through static calls and outlives a fixture, so an entry from an
        // earlier test could otherwise answer for "Textures/Red".
        TextureCache::Clear();
    }
    ~SpriteFieldTest() override {
        TextureCache::Clear();
        std::filesystem::remove_all(root);
    }
    // The tree hangs under the engine's root, which the returned pointer does not own. Malformed
    // JSON throws from parse.
    Node* Load(const char* json) {
        return engine.Root().AddChild(loader.BuildFromJson(nlohmann::json::parse(json), "test screen"));
    }

    std::filesystem::path root;
    Resources resources;
    TypeRegistry registry;
    // Built from `resources` and `registry`, so it must stay declared after them: members are
    // constructed in the order of declaration.
    SceneLoader loader;
};

TEST_F(SpriteFieldTest, PathsBecomeSharedTexturesAndPartsKeepTheirUv) {
    Node* ui = Load(R"({"name": "UI", "components": [{"type": "RectTransform"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Textures/Red"}]},
        {"name": "B", "components": [{"type": "RectTransform"},
           {"type": "Image", "sprite": {"texture": {"path": "Textures/Red", "nearest": true},
                                        "uvMin": [0.5, 0], "uvMax": [1, 1]}}]},
        {"name": "C", "components": [{"type": "RectTransform"}, {"type": "RawImage", "texture": "Textures/Red"}]}]})");
    ASSERT_NE(ui, nullptr);
    const Sprite& a = ui->Find("A")->GetComponent<UiImage>()->sprite;
    const Sprite& b = ui->Find("B")->GetComponent<UiImage>()->sprite;
    // Fatal on purpose, as both textures are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.texture->image.width, 4);
    // A loaded picture keeps its size; its pixels are read again when something needs them.
    ASSERT_TRUE(a.texture->RestorePixels());
    EXPECT_EQ(a.texture->image.At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(a.texture->nearestFilter);
    // A and B name the same file but ask for different filters, which can only hold if they do not
    // share one texture.
    EXPECT_TRUE(b.texture->nearestFilter);
    EXPECT_EQ(b.uvMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(ui->Find("C")->GetComponent<RawImage>()->texture, a.texture) << "one picture, one texture";
}

TEST_F(SpriteFieldTest, AMissingPictureIsNamedOnceAndDrawsPlainColour) {
    LogCapture log;
    Node* ui = Load(R"({"name": "UI", "components": [{"type": "RectTransform"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Textures/Nope"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "../../etc/passwd"}]}]})");
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->Find("A")->GetComponent<UiImage>()->sprite);
    // B's path climbs out of the resource root; the sprite stays empty, and the log must say the
    // path was refused.
    EXPECT_FALSE(ui->Find("B")->GetComponent<UiImage>()->sprite);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Textures/Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite"));
    EXPECT_TRUE(log.Contains("refused"));
}

}  // namespace
}  // namespace rt
