// The renderer on the hidden GL context: what reaches the pixels.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Overlays.h"
#include "platform/render/RenderTarget.h"

namespace rt {
namespace {

using test::Near;
using test::SolidTexture;
using test::ToColor32;

class RendererTest : public test::RenderFixture {};

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A texture change must show at once on every object that shares the material.
TEST_F(RendererTest, ATextureChangeShowsAtOnceOnEveryUserOfTheMaterial) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    auto material = Unlit(glm::vec4(1.0f), SolidTexture(kRed));
    AddMesh(MeshBuilder::Quad(), material, {-1, 0, 5});
    AddMesh(MeshBuilder::Quad(), material, {1, 0, 5});
    const glm::vec3 left(-1, 0, 5), right(1, 0, 5);

    Image before = Capture();
    EXPECT_TRUE(Near(PixelAt(before, *camera, left), kRed));
    EXPECT_TRUE(Near(PixelAt(before, *camera, right), kRed));

    // New pixels in the same texture.
    material->texture->image.Set(0, 0, kGreen);
    material->texture->image.Set(1, 0, kGreen);
    material->texture->image.Set(0, 1, kGreen);
    material->texture->image.Set(1, 1, kGreen);
    material->texture->version += 1;
    Image changed = Capture();
    EXPECT_TRUE(Near(PixelAt(changed, *camera, left), kGreen));
    EXPECT_TRUE(Near(PixelAt(changed, *camera, right), kGreen));

    // Another texture on the shared material.
    material->texture = SolidTexture(kBlue);
    Image swapped = Capture();
    EXPECT_TRUE(Near(PixelAt(swapped, *camera, left), kBlue));
    EXPECT_TRUE(Near(PixelAt(swapped, *camera, right), kBlue));
}

// Which cell of a 3 x 2 picture shows where on the cube.
struct UvCase {
    const char* name;
    CubeUvLayout layout;
    bool lookDown;  // at the top side (camera above) instead of the front side (camera in front)
    glm::vec2 at;   // position on that side as the viewer sees it: x right, y down, 0..1
    int cell;       // 0..5: column + 3 * row of the picture
};

class CubeUvTest : public test::RenderFixture, public ::testing::WithParamInterface<UvCase> {};

// A wrong layout puts a character's face on its side or shows it upside down.
TEST_P(CubeUvTest, EachSideShowsItsPartOfThePicture) {
    const UvCase& c = GetParam();
    const Color32 cells[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                              {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    auto texture = std::make_shared<Texture>();
    texture->nearestFilter = true;
    texture->image = Image(6, 4);  // 2 x 2 pixels per cell
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            texture->image.Set(x, y, cells[x / 2 + 3 * (y / 2)]);
    const glm::vec3 cube(0, 0, 4);
    AddMesh(MeshBuilder::Cube(c.layout), Unlit(glm::vec4(1.0f), texture), cube);
    Camera* camera = c.lookDown ? AddCamera({0, 3, 4}, {90, 0, 0}) : AddCamera({0, 0, 1.5f}, {0, 0, 0});
    // The side's centre and its right and up directions, as the camera sees them.
    const glm::vec3 centre = cube + (c.lookDown ? glm::vec3(0, 0.5f, 0) : glm::vec3(0, 0, -0.5f));
    const glm::vec3 up = c.lookDown ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 point = centre + glm::vec3(1, 0, 0) * (c.at.x - 0.5f) + up * (0.5f - c.at.y);
    EXPECT_TRUE(Near(PixelAt(Capture(), *camera, point), cells[c.cell]));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CubeUvTest,
    ::testing::Values(
        UvCase{"EverySideFrontTopLeft", CubeUvLayout::EverySide, false, {0.15f, 0.2f}, 0},
        UvCase{"EverySideFrontBottomRight", CubeUvLayout::EverySide, false, {0.85f, 0.8f}, 5},
        UvCase{"EverySideTopTopLeft", CubeUvLayout::EverySide, true, {0.15f, 0.2f}, 0},
        UvCase{"EverySideTopBottomRight", CubeUvLayout::EverySide, true, {0.85f, 0.8f}, 5},
        UvCase{
            "WholePictureFrontIsTheMiddleOfTheTopRow", CubeUvLayout::WholePicture, false, {0.15f, 0.8f}, 1},
        UvCase{"WholePictureFrontEverywhere", CubeUvLayout::WholePicture, false, {0.85f, 0.2f}, 1},
        UvCase{"WholePictureTopIsTheFirstOfTheBottomRow", CubeUvLayout::WholePicture, true, {0.5f, 0.5f}, 3}),
    [](const ::testing::TestParamInfo<UvCase>& info) { return std::string(info.param.name); });

struct LightCase {
    const char* name;
    bool lit;
    bool withLight;
    glm::vec3 lightEuler;
    float expectedFactor;  // of the material colour
};

class LightingTest : public test::RenderFixture, public ::testing::WithParamInterface<LightCase> {};

// A flipped normal lights the wrong faces: the ground would be dark under the sun.
TEST_P(LightingTest, GroundGetsAmbientPlusTheLightFacingIt) {
    const LightCase& c = GetParam();
    RenderSettings::Current().ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
    if (c.withLight) {
        Node* sun = engine.Root().CreateChild("Sun");
        sun->SetLocalEulerAngles(c.lightEuler);
        sun->AddComponent<Light>()->intensity = 0.5f;
    }
    const glm::vec4 color(0.8f, 0.6f, 0.4f, 1.0f);
    auto material = Unlit(color);
    material->lit = c.lit;
    AddMesh(MeshBuilder::Plane(10, 10), material, {0, 0, 0});
    Camera* camera = AddCamera({0, 5, 0}, {90, 0, 0});
    EXPECT_TRUE(Near(PixelAt(Capture(), *camera, {0, 0, 0}), ToColor32(color * c.expectedFactor)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightingTest,
    ::testing::Values(LightCase{"AmbientOnly", true, false, {}, 0.25f},
                      LightCase{"SunStraightDown", true, true, {90, 0, 0}, 0.75f},
                      LightCase{"SunAtSixtyDegrees", true, true, {30, 0, 0}, 0.25f + 0.5f * 0.5f},
                      LightCase{"SunFromBelowAddsNothing", true, true, {-90, 0, 0}, 0.25f},
                      LightCase{"UnlitKeepsItsColour", false, true, {90, 0, 0}, 1.0f}),
    [](const ::testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

// The read-back must come out the right way up and at the target's size.
TEST_F(RendererTest, RenderTargetReadsBackTheCameraViewTopRowFirst) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    // A wide red bar across the upper part of the view.
    AddMesh(MeshBuilder::Quad(), Unlit({1, 0, 0, 1}), {0, 1.2f, 5}, {20, 1.5f, 1});
    RenderTarget target(40, 20);
    std::string why;
    ASSERT_TRUE(renderer->RenderCamera(engine.Root(), *camera, target, &why)) << why;
    Image image;
    ASSERT_TRUE(renderer->ReadPixels(target, image, &why)) << why;
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 20);
    const glm::vec3 bar = camera->WorldToPixel({0, 1.2f, 5}, 40, 20);
    EXPECT_LT(bar.y, 10.0f);
    EXPECT_TRUE(Near(image.At(20, static_cast<int>(bar.y)), kRed));
    EXPECT_TRUE(Near(image.At(20, 19), kBlue)) << "the bottom row is background";
    EXPECT_EQ(image.At(20, 19).a, 255);

    target.SetSize(8, 6);
    ASSERT_TRUE(renderer->RenderCamera(engine.Root(), *camera, target, &why)) << why;
    ASSERT_TRUE(renderer->ReadPixels(target, image, &why)) << why;
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 6);

    RenderTarget empty(0, 10);
    EXPECT_FALSE(renderer->RenderCamera(engine.Root(), *camera, empty, &why));
    EXPECT_NE(why.find("0 x 10"), std::string::npos) << why;
    RenderTarget neverDrawn(4, 4);
    EXPECT_FALSE(renderer->ReadPixels(neverDrawn, image, &why));
}

// The shadow must lie under what it follows, turn with its node, and be tinted by its colour:
// white shows nothing (the dead cube's shadow).
TEST_F(RendererTest, BlobShadowFollowsTurnsAndIsTinted) {
    AddMesh(MeshBuilder::Plane(20, 20), Unlit(glm::vec4(1.0f)), {0, 0, 0});
    Camera* camera = AddCamera({0, 8, 0}, {90, 0, 0});
    Node* cube = engine.Root().CreateChild("Cube");
    cube->SetLocalPosition({0, 0.5f, 0});
    Node* shadowNode = engine.Root().CreateChild("Shadow");
    auto* shadow = shadowNode->AddComponent<BlobShadow>();
    shadow->follow = cube;
    shadow->size = {3.0f, 1.0f};  // long along x
    shadow->opacity = 0.8f;
    const Color32 dark = ToColor32(glm::vec4(glm::vec3(1.0f - 0.8f), 1));
    const Color32 white{255, 255, 255, 255};

    Image image = Capture();
    // Inside the blob's core (the inner half of its radius) the tint is at full strength.
    EXPECT_TRUE(Near(PixelAt(image, *camera, {0, 0, 0}), dark, 4));
    EXPECT_TRUE(Near(PixelAt(image, *camera, {0.6f, 0, 0}), dark, 4)) << "long along x";
    EXPECT_TRUE(Near(PixelAt(image, *camera, {0, 0, 0.6f}), white)) << "short across";

    cube->SetLocalPosition({2, 0.5f, 1});
    image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2, 0, 1}), dark, 4)) << "follows the cube";
    EXPECT_TRUE(Near(PixelAt(image, *camera, {0, 0, 0}), white));

    shadowNode->SetLocalEulerAngles({0, 90, 0});  // now long along z
    image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2, 0, 1.6f}), dark, 4));
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2.6f, 0, 1}), white));

    shadow->color = {1, 0, 0, 1};  // a red stain: red passes, the rest darkens
    image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2, 0, 1}), {255, dark.g, dark.b, 255}, 4));

    shadow->color = {1, 1, 1, 1};
    image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2, 0, 1}), white)) << "a white shadow shows nothing";

    shadow->color = {0, 0, 0, 1};
    cube->SetActive(false);
    image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {2, 0, 1}), white)) << "an inactive object casts nothing";
}

// The UI goes over the scene with straight alpha, clipped to its scroll views.
TEST_F(RendererTest, OverlaysBlendOverTheSceneAndKeepToTheirClip) {
    AddCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    DrawList2D list;
    Quad2D half;
    half.corners[0] = {0, 0};
    half.corners[1] = {32, 0};
    half.corners[2] = {32, 64};
    half.corners[3] = {0, 64};
    half.color = {1, 0, 0, 0.5f};
    list.Add(half);
    Quad2D clipped = half;
    clipped.corners[0] = {32, 0};
    clipped.corners[1] = {64, 0};
    clipped.corners[2] = {64, 64};
    clipped.corners[3] = {32, 64};
    clipped.color = {0, 1, 0, 1};
    clipped.clipMin = {40, 10};
    clipped.clipMax = {60, 30};
    auto keep = SolidTexture({255, 255, 255, 255});
    clipped.texture = keep.get();
    list.Add(clipped);
    Overlays::Current().Add(&list);
    const Image image = Capture();
    Overlays::Current().Remove(&list);

    EXPECT_TRUE(Near(image.At(10, 40), {128, 0, 127, 255}));
    EXPECT_EQ(image.At(10, 40).a, 255) << "the picture stays opaque";
    EXPECT_TRUE(Near(image.At(50, 20), kGreen)) << "inside the clip";
    EXPECT_TRUE(Near(image.At(50, 40), kBlue)) << "below the clip";
    EXPECT_TRUE(Near(image.At(35, 20), kBlue)) << "left of the clip";
}

// A texture keeps its pictures right when it outlives the GL context it was first drawn in,
// and a copy of a texture gets its own GPU copy instead of sharing (and later freeing) one.
TEST_F(RendererTest, TexturesSurviveANewContextAndCopiesStayApart) {
    auto texture = SolidTexture(kRed);
    {
        HeadlessBackend otherBackend;
        Renderer* first = otherBackend.AcquireRenderer();
        ASSERT_NE(first, nullptr);
        Node otherRoot("Other");
        Camera* c = otherRoot.CreateChild("Camera")->AddComponent<Camera>();
        Node* q = otherRoot.CreateChild("Quad");
        q->SetLocalPosition({0, 0, 3});
        q->AddComponent<MeshRenderer>(MeshBuilder::Quad(), Unlit(glm::vec4(1.0f), texture));
        RenderTarget target(16, 16);
        ASSERT_TRUE(first->RenderCamera(otherRoot, *c, target));
        EXPECT_NE(texture->gpuContext, renderer->Context());
    }
    renderer = engine.GetBackend().AcquireRenderer();  // its context current again
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
    auto copy = std::make_shared<Texture>(*texture);
    copy->image.Set(0, 0, kGreen);
    copy->image.Set(1, 0, kGreen);
    copy->image.Set(0, 1, kGreen);
    copy->image.Set(1, 1, kGreen);
    copy->version += 1;
    AddMesh(MeshBuilder::Quad(), Unlit(glm::vec4(1.0f), texture), {-1, 0, 5});
    AddMesh(MeshBuilder::Quad(), Unlit(glm::vec4(1.0f), copy), {1, 0, 5});
    const Image image = Capture();
    EXPECT_TRUE(Near(PixelAt(image, *camera, {-1, 0, 5}), kRed));
    EXPECT_TRUE(Near(PixelAt(image, *camera, {1, 0, 5}), kGreen));
    EXPECT_NE(copy->gpuId, texture->gpuId);
    EXPECT_EQ(texture->gpuContext, renderer->Context());
}

}  // namespace
}  // namespace rt
