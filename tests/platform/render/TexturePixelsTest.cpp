// A texture's pixels live in memory only while they are needed: a picture from a file holds its
// size until a renderer uploads it, and lets the pixels go once the GPU has them; a screenshot
// reads the GPU's copy, and a GL context that has never seen the texture reads the file again.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderTarget.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextureCache.h"

namespace rt {
namespace {

using test::Near;

constexpr Color32 kTeal{20, 160, 150, 255};
constexpr Color32 kOrange{240, 120, 20, 255};

class TexturePixelsTest : public test::RenderFixture {
protected:
    void SetUp() override {
        test::RenderFixture::SetUp();
        if (IsSkipped()) return;
        TextureCache::Clear();
        std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "Textures");
        // Left half teal, right half orange: a picture, not a colour, so a mix-up would show.
        Image picture(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.Set(x, y, x < 2 ? kTeal : kOrange);
        ASSERT_TRUE(SavePng(File(), picture));
        resources = Resources({dir.Path()});
        camera = AddCamera({0, 0, 0}, {0, 0, 0});
    }
    void TearDown() override { TextureCache::Clear(); }

    std::string File() const { return dir.File("Textures/Sign.png"); }
    // The texture on a quad that fills the middle of the view, nearest-filtered.
    TexturePtr ShowSign() {
        TexturePtr texture = TextureCache::Load(resources, "Textures/Sign", true);
        if (texture) AddMesh(MeshBuilder::Quad(), Unlit(glm::vec4(1.0f), texture), {0, 0, 1.2f});
        return texture;
    }

    TempDirectory dir;
    Resources resources;
    Camera* camera = nullptr;
};

// The memory a picture keeps after it is on the GPU, and the pictures that come from it.
TEST_F(TexturePixelsTest, AFilePictureLetsItsPixelsGoOnceOnTheGpuAndShotsStayTheSame) {
    TexturePtr sign = ShowSign();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->image.width, 4);
    EXPECT_EQ(sign->image.height, 4);
    EXPECT_FALSE(sign->HasPixels()) << "read through at load, then only its size is kept";

    const Image first = Capture();
    EXPECT_NE(sign->gpuId, 0u);
    EXPECT_FALSE(sign->HasPixels()) << "uploaded, and let go again";
    EXPECT_TRUE(Near(PixelAt(first, *camera, {-0.25f, 0, 1.2f}), kTeal));
    EXPECT_TRUE(Near(PixelAt(first, *camera, {0.25f, 0, 1.2f}), kOrange));

    const Image second = Capture();
    EXPECT_EQ(second.pixels, first.pixels) << "a shot is the same picture, from the GPU's copy";

    // Another GL context has no copy: it reads the file again, and draws the same picture.
    {
        HeadlessBackend other;
        Renderer* otherRenderer = other.AcquireRenderer();
        ASSERT_NE(otherRenderer, nullptr);
        Image elsewhere;
        std::string why;
        ASSERT_TRUE(otherRenderer->CaptureFrame(engine.Root(), Screen::Current(), elsewhere, &why)) << why;
        EXPECT_EQ(elsewhere.pixels, first.pixels);
        EXPECT_EQ(sign->gpuContext, otherRenderer->Context());
        EXPECT_FALSE(sign->HasPixels());
    }
    renderer = engine.GetBackend().AcquireRenderer();  // its context current again
    EXPECT_EQ(Capture().pixels, first.pixels) << "and back in the first context, uploaded again";
}

// A picture made in memory (a screenshot, the glyphs) has nothing to come back from: it keeps its
// pixels, and a change to them shows.
TEST_F(TexturePixelsTest, APictureMadeInMemoryKeepsItsPixels) {
    TexturePtr made = test::SolidTexture(kTeal);
    AddMesh(MeshBuilder::Quad(), Unlit(glm::vec4(1.0f), made), {0, 0, 1.2f});
    EXPECT_TRUE(Near(PixelAt(Capture(), *camera, {0, 0, 1.2f}), kTeal));
    ASSERT_TRUE(made->HasPixels());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            made->image.Set(x, y, kOrange);
    made->version += 1;
    EXPECT_TRUE(Near(PixelAt(Capture(), *camera, {0, 0, 1.2f}), kOrange));
}

// The file went away while the game ran: a new context cannot have the picture, says so once,
// and draws the quad white rather than anything stale.
TEST_F(TexturePixelsTest, AFileGoneBeforeANewContextDrawsWhiteSaidOnce) {
    TexturePtr sign = ShowSign();
    ASSERT_NE(sign, nullptr);
    Capture();
    std::filesystem::remove(File());
    LogCapture log;
    HeadlessBackend other;
    Renderer* otherRenderer = other.AcquireRenderer();
    ASSERT_NE(otherRenderer, nullptr);
    for (int i = 0; i < 2; ++i) {
        Image picture;
        ASSERT_TRUE(otherRenderer->CaptureFrame(engine.Root(), Screen::Current(), picture));
        EXPECT_TRUE(Near(PixelAt(picture, *camera, {-0.25f, 0, 1.2f}), {255, 255, 255, 255}));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sign"));
}

// A coverage picture (the glyph atlas) is one byte a pixel, in memory and on the GPU, and draws
// as white with that coverage, tinted by what draws it.
TEST_F(TexturePixelsTest, CoverageDrawsAsTintedWhite) {
    auto coverage = std::make_shared<Texture>();
    coverage->image = Image(2, 2, PixelFormat::Alpha8);
    coverage->nearestFilter = true;
    coverage->image.Set(0, 0, {0, 0, 0, 255});
    coverage->image.Set(0, 1, {0, 0, 0, 255});
    EXPECT_EQ(coverage->image.pixels.size(), 4u);
    EXPECT_EQ(coverage->image.At(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(coverage->image.At(1, 0), (Color32{255, 255, 255, 0}));
    auto tint = Unlit({1.0f, 0.0f, 0.0f, 1.0f}, coverage);
    tint->transparent = true;
    camera->backgroundColor = {0, 0, 1, 1};
    AddMesh(MeshBuilder::Quad(), tint, {0, 0, 1.2f});
    const Image picture = Capture();
    EXPECT_TRUE(Near(PixelAt(picture, *camera, {-0.25f, 0, 1.2f}), {255, 0, 0, 255})) << "covered: the tint";
    EXPECT_TRUE(Near(PixelAt(picture, *camera, {0.25f, 0, 1.2f}), {0, 0, 255, 255})) << "uncovered: behind";
}

}  // namespace
}  // namespace rt
