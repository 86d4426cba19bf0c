#pragma once
// A small scene that shows every part of the renderer at once, until the game has its own:
// a stretch of road, a textured cube with its blob shadow, a car-like box with a shadow, a
// looping particle burst and a UI panel with a text and a button. `road-trot --demo` shows it;
// the screenshot tests render it and look for each part.
#include <glm/glm.hpp>
#include <memory>

#include "platform/loop/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/scene/Node.h"

namespace rt {
class ParticleSystem;
class UiSystem;
}  // namespace rt

// The handles of the demo's parts, for tests. It owns the UI system it added to the engine and
// takes it out again when it goes, so it must not outlive the engine.
struct DemoScene {
    // The cube's picture: a border of kBorder around a field of kFill.
    static constexpr rt::Color32 kFill{252, 19, 104, 255};
    static constexpr rt::Color32 kBorder{255, 255, 255, 255};
    static constexpr int kTextureSize = 16;
    static constexpr glm::vec4 kRoadColor{0.42f, 0.44f, 0.48f, 1.0f};
    static constexpr glm::vec4 kPanelColor{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr glm::vec4 kAccentColor{252.0f / 255.0f, 19.0f / 255.0f, 104.0f / 255.0f, 1.0f};

    DemoScene();
    DemoScene(DemoScene&&) noexcept;
    DemoScene& operator=(DemoScene&&) = delete;
    ~DemoScene();

    rt::Node* root = nullptr;
    rt::Camera* camera = nullptr;
    rt::Light* light = nullptr;
    rt::Node* road = nullptr;
    rt::Node* cube = nullptr;
    rt::MaterialPtr cubeMaterial;
    rt::BlobShadow* cubeShadow = nullptr;
    rt::Node* car = nullptr;
    rt::BlobShadow* carShadow = nullptr;
    rt::ParticleSystem* burst = nullptr;
    rt::Node* canvas = nullptr;
    rt::Node* panel = nullptr;   // white, at 0.85 alpha, over the sky
    rt::Node* title = nullptr;   // a text on the panel
    rt::Node* button = nullptr;  // in the accent colour: a tap fires an extra burst

    rt::Engine* engine = nullptr;
    std::unique_ptr<rt::UiSystem> ui;
};

// Builds the demo under the engine's root (and sets the ambient light it was made for).
[[nodiscard]] DemoScene BuildDemoScene(rt::Engine& engine);
// The cube's texture: 16 x 16 pixel art, nearest filtering.
rt::TexturePtr MakeDemoCubeTexture();
