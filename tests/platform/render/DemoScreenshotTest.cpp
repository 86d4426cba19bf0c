// The demo scene through the offscreen path, checked where each of its parts must land.
#include <gtest/gtest.h>

#include <set>

#include "RenderFixture.h"
#include "app/DemoScene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Overlays.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rt {
namespace {

using test::Near;
using test::ToColor32;

class DemoScreenshotTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        Screen::Current() = Screen();  // the phone-sized headless view, 1080 x 1920
        demo = std::make_unique<DemoScene>(BuildDemoScene(engine));
        Step(12);  // the burst is under way and the UI laid out
        picture = Capture();
    }
    void TearDown() override { demo.reset(); }

    // What a lit face pointing along `normal` gets: ambient plus the sun on it.
    glm::vec3 LightOn(glm::vec3 normal) const {
        const glm::vec3 sun = glm::vec3(demo->light->color) * demo->light->intensity;
        return glm::vec3(RenderSettings::Current().ambientLight) +
               sun * std::max(glm::dot(glm::normalize(normal), -demo->light->Direction()), 0.0f);
    }
    static glm::vec4 Rgba(Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }
    // Centre of a UI element, moved by a fraction of its size, in view pixels.
    static glm::ivec2 ElementPoint(Node* element, glm::vec2 fraction) {
        glm::vec2 corners[4];
        element->GetComponent<RectTransform>()->GetViewCorners(corners);  // bl, tl, tr, br
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    std::unique_ptr<DemoScene> demo;
    Image picture;
};

TEST_F(DemoScreenshotTest, ThePictureIsNotBlank) {
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);
    const Color32 sky = ToColor32(demo->camera->backgroundColor);
    std::set<uint32_t> colors;
    int skyPixels = 0;
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            const Color32 c = picture.At(x, y);
            colors.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            skyPixels += c == sky ? 1 : 0;
        }
    EXPECT_GT(colors.size(), 10u) << "a blank picture has one colour";
    EXPECT_LT(skyPixels, picture.width * picture.height / 16 / 2) << "less than half of it is bare sky";
}

// The character's picture on its top and front faces, lit as each face turns to the sun.
TEST_F(DemoScreenshotTest, TheCubeShowsItsTexture) {
    Node* cube = demo->cube;
    const glm::vec4 fill = Rgba(DemoScene::kFill);
    const glm::vec3 top = cube->TransformPoint({0, 0.5f, 0});
    EXPECT_TRUE(Near(PixelAt(picture, *demo->camera, top),
                     ToColor32(glm::vec4(glm::vec3(fill) * LightOn({0, 1, 0}), 1)), 4));
    const glm::vec3 frontNormal = cube->WorldRotation() * glm::vec3(0, 0, -1);
    const glm::vec3 front = cube->TransformPoint({0, 0, -0.5f});
    EXPECT_TRUE(Near(PixelAt(picture, *demo->camera, front),
                     ToColor32(glm::vec4(glm::vec3(fill) * LightOn(frontNormal), 1)), 4));
    // The white border is part of the picture too.
    const glm::vec3 edge = cube->TransformPoint({0, 0.5f, -0.47f});
    EXPECT_TRUE(Near(PixelAt(picture, *demo->camera, edge), ToColor32(glm::vec4(LightOn({0, 1, 0}), 1)), 4));
}

// In front of the car (the side the camera sees), the road lies in the shadow's dark core.
TEST_F(DemoScreenshotTest, TheCarCastsItsShadowOnTheRoad) {
    const glm::vec3 car = demo->car->Position();
    const glm::vec3 inShadow(car.x, 0.0f, car.z - 0.62f);
    const float strength = demo->carShadow->Strength(inShadow);
    ASSERT_GT(strength, 0.7f) << "the point is in the core of the blob";
    const glm::vec3 road = glm::vec3(DemoScene::kRoadColor) * LightOn({0, 1, 0});
    EXPECT_TRUE(Near(PixelAt(picture, *demo->camera, inShadow),
                     ToColor32(glm::vec4(road * (1.0f - strength), 1)), 5));
    // Open road beside the car is not darkened.
    const glm::vec3 open(car.x, 0.0f, car.z - 2.0f);
    EXPECT_FLOAT_EQ(demo->carShadow->Strength(open), 0.0f);
    EXPECT_TRUE(Near(PixelAt(picture, *demo->camera, open), ToColor32(glm::vec4(road, 1)), 4));
}

// The panel is white at 0.85 over the scene; the button is the accent colour.
TEST_F(DemoScreenshotTest, ThePanelAndItsButtonAreDrawnOverTheScene) {
    const glm::ivec2 onPanel = ElementPoint(demo->panel, {0.04f, 0.3f});    // left of the title
    const glm::ivec2 onButton = ElementPoint(demo->button, {0.05f, 0.5f});  // left of its label
    // The same frame without the UI gives what the panel blends over.
    Overlays::Current().Remove(&demo->ui->DrawList());
    const Image scene = Capture();
    Overlays::Current().Add(&demo->ui->DrawList());
    const glm::vec4 below = Rgba(scene.At(onPanel.x, onPanel.y));
    const glm::vec4 panel = DemoScene::kPanelColor;
    EXPECT_TRUE(Near(picture.At(onPanel.x, onPanel.y), ToColor32(glm::mix(below, panel, panel.a))));
    EXPECT_FALSE(Near(scene.At(onPanel.x, onPanel.y), picture.At(onPanel.x, onPanel.y))) << "the panel shows";
    EXPECT_TRUE(Near(picture.At(onButton.x, onButton.y), ToColor32(DemoScene::kAccentColor)));
}

// The burst's particles are drawn where they are, in their warm colours.
TEST_F(DemoScreenshotTest, TheBurstShowsItsParticles) {
    ASSERT_GT(demo->burst->ParticleCount(), 0);
    // The particle nearest the camera is drawn over the others.
    const Particle* nearest = nullptr;
    float nearestDistance = 1e9f;
    for (const Particle& p : demo->burst->Particles()) {
        const float d = demo->camera->WorldToPixel(p.position, picture.width, picture.height).z;
        if (p.color.a > 0.5f && d < nearestDistance) {
            nearestDistance = d;
            nearest = &p;
        }
    }
    ASSERT_NE(nearest, nullptr);
    const Color32 c = PixelAt(picture, *demo->camera, nearest->position);
    EXPECT_GT(c.r, c.b + 60) << "warm, not the grey road or the sky";
}

}  // namespace
}  // namespace rt
