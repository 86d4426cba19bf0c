#pragma once
// A headless engine with a renderer on the hidden GL context, a small game view and helpers to
// place a camera and read pixels back. Tests skip (saying why) when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/loop/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace rt::test {

// The frame of a whole game as drawn, into `picture`, and kept under RT_SHOT_DIR as NAME.png when
// that is set (how the pictures in docs/ are made). False, with a test failure, when no frame
// could be drawn.
inline bool CaptureGameFrame(Engine& engine, const std::string& name, Image& picture) {
    Renderer* renderer = engine.GetBackend().AcquireRenderer();
    std::string why = "no GL context: " + engine.GetBackend().RendererProblem();
    if (renderer == nullptr || !renderer->CaptureFrame(engine.Root(), Screen::Current(), picture, &why)) {
        ADD_FAILURE() << why;
        return false;
    }
    if (const char* dir = std::getenv("RT_SHOT_DIR"))
        SavePng(std::filesystem::path(dir) / (name + ".png"), picture);
    return true;
}

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        renderer = engine.GetBackend().AcquireRenderer();
        if (!renderer) GTEST_SKIP() << "no GL context: " << engine.GetBackend().RendererProblem();
        SetView(64, 64);
        RenderSettings::Current() = RenderSettings();
    }

    static void SetView(int width, int height) {
        Screen& s = Screen::Current();
        s.width = s.windowWidth = width;
        s.height = s.windowHeight = height;
        s.offsetX = s.offsetY = 0;
    }

    Camera* AddCamera(glm::vec3 position, glm::vec3 euler, glm::vec4 background = {0, 0, 0, 1}) {
        Node* node = engine.Root().CreateChild("Camera");
        node->SetLocalPosition(position);
        node->SetLocalEulerAngles(euler);
        Camera* camera = node->AddComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    static MaterialPtr Unlit(glm::vec4 color, TexturePtr texture = nullptr) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->lit = false;
        m->texture = std::move(texture);
        return m;
    }

    Node* AddMesh(MeshPtr mesh, MaterialPtr material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
        Node* node = engine.Root().CreateChild("Mesh");
        node->SetLocalPosition(position);
        node->SetLocalScale(scale);
        node->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        return node;
    }

    Image Capture() {
        Image image;
        std::string why;
        EXPECT_TRUE(renderer->CaptureFrame(engine.Root(), Screen::Current(), image, &why)) << why;
        return image;
    }

    // The pixel where a world point lands in a capture by `camera`.
    static Color32 PixelAt(const Image& image, const Camera& camera, glm::vec3 world) {
        const glm::vec3 p = camera.WorldToPixel(world, image.width, image.height);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height)
            << "off the picture: " << x << "," << y;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
        return image.At(x, y);
    }

    Renderer* renderer = nullptr;
};

inline Color32 ToColor32(glm::vec4 c) {
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Colours equal within `tolerance` per channel (GPU rounding), alpha ignored.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance &&
                    std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ") +- " << tolerance;
}

inline TexturePtr SolidTexture(Color32 color, int size = 2) {
    auto t = std::make_shared<Texture>();
    t->image = Image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->image.Set(x, y, color);
    t->nearestFilter = true;
    return t;
}

}  // namespace rt::test
