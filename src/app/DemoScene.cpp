/*
 * Builds a small fixed scene of road, cube, car, particles and a panel with a button.
 * BuildDemoScene hangs all its nodes under one "Demo" node and returns a DemoScene with pointers
 * to the parts; BuildCar and BuildUi fill further fields of that same object. The nodes live in
 * the engine's tree, while the UiSystem belongs to the DemoScene and is only registered with the
 * engine. The destructor takes it out again, so the engine has to outlive the DemoScene.
 */
#include "app/DemoScene.h"

#include <memory>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace {
using rt::MeshBuilder;
using rt::MeshRenderer;
using rt::Node;

rt::MaterialPtr PlainMaterial(const char* name, glm::vec4 color) {
    auto material = std::make_shared<rt::Material>();
    material->name = name;
    material->color = color;
    return material;
}

// The boxes share one cube mesh and get their size from the node's scale. A child added to such a
// node would be scaled along with it.
Node* AddBox(Node& parent, const char* name, glm::vec3 position, glm::vec3 size,
             const rt::MaterialPtr& material) {
    Node* node = parent.CreateChild(name);
    node->SetLocalPosition(position);
    node->SetLocalScale(size);
    node->AddComponent<MeshRenderer>(MeshBuilder::Shared(rt::MeshShape::Cube), material);
    return node;
}

// A car along the x axis (the lanes' direction): body, cabin, four wheels, and a shadow child.
Node* BuildCar(Node& parent, DemoScene& demo) {
    // The car node itself keeps its scale at 1, so the parts and the shadow below it can be given
    // in plain car units.
    Node* car = parent.CreateChild("Car");
    car->SetLocalPosition({1.3f, 0.0f, 1.5f});
    car->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    auto body = PlainMaterial("Car Body", {0.16f, 0.55f, 0.95f, 1.0f});
    auto cabin = PlainMaterial("Car Cabin", {0.92f, 0.95f, 1.0f, 1.0f});
    auto wheel = PlainMaterial("Car Wheel", {0.12f, 0.12f, 0.14f, 1.0f});
    // The car's own axes: z forward (its length), x across.
    AddBox(*car, "Body", {0.0f, 0.55f, 0.0f}, {1.0f, 0.5f, 2.0f}, body);
    AddBox(*car, "Cabin", {0.0f, 1.0f, -0.15f}, {0.86f, 0.42f, 1.0f}, cabin);
    // Two x values times two z values give the four wheels. Each is 0.44 high with its centre at
    // 0.22, so it just touches the ground at 0.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.62f, 0.62f})
            AddBox(*car, "Wheel", {x, 0.22f, z}, {0.16f, 0.44f, 0.44f}, wheel);
    Node* shadow = car->CreateChild("Shadow");
    demo.carShadow = shadow->AddComponent<rt::BlobShadow>();
    demo.carShadow->size = {2.2f, 3.0f};
    demo.carShadow->opacity = 0.8f;
    demo.carShadow->softness = 0.4f;
    return car;
}

// The two anchors are fractions of the parent. Where they differ on an axis the rectangle
// stretches with the parent, and the size on that axis is added to the stretched length.
rt::RectTransform* AddRect(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                           glm::vec2 position, glm::vec2 size) {
    auto* rect = node->AddComponent<rt::RectTransform>();
    rect->SetPlacement({anchorMin, anchorMax, pivot, position, size});
    return rect;
}

rt::Text* AddText(Node* node, const char* text, int size, glm::vec4 color) {
    auto* label = node->AddComponent<rt::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = rt::Alignment::MiddleCenter;
    label->color = color;
    // Text takes no pointer hits, so a press on the button's label is left to the button's image
    // behind it.
    label->raycastTarget = false;
    return label;
}

// A panel near the top of the screen, over the sky: a title and a button (canvas units).
void BuildUi(Node& root, DemoScene& demo) {
    demo.canvas = root.CreateChild("Canvas");
    demo.canvas->AddComponent<rt::Canvas>();
    demo.canvas->AddComponent<rt::RectTransform>();

    demo.panel = demo.canvas->CreateChild("Panel");
    AddRect(demo.panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {860.0f, 440.0f});
    demo.panel->AddComponent<rt::UiImage>()->color = DemoScene::kPanelColor;

    demo.title = demo.panel->CreateChild("Title");
    // Stretched across the panel: 860 - 80 leaves a width of 780. It ends 40 + 160 = 200 below the
    // panel's top, and the button reaches 50 + 150 = 200 above its bottom, so a gap of 40 remains
    // in the 440 high panel.
    AddRect(demo.title, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {-80.0f, 160.0f});
    AddText(demo.title, "Road Trot", 110, {0.18f, 0.19f, 0.24f, 1.0f});

    demo.button = demo.panel->CreateChild("Play Btn");
    AddRect(demo.button, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {460.0f, 150.0f});
    auto* image = demo.button->AddComponent<rt::UiImage>();
    image->color = DemoScene::kAccentColor;
    auto* button = demo.button->AddComponent<rt::Button>();
    button->targetGraphic = image;
    Node* label = demo.button->CreateChild("Text");
    AddRect(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    AddText(label, "BURST", 72, {1.0f, 1.0f, 1.0f, 1.0f});
}
}  // namespace

DemoScene::DemoScene() = default;
// Moving empties ui, so the destructor of the moved-from object removes nothing. The UiSystem
// keeps its address, and the pointer registered with the engine stays good.
DemoScene::DemoScene(DemoScene&&) noexcept = default;

DemoScene::~DemoScene() {
    // Has to happen here, because ui is destroyed only after this body has run and the engine
    // would be left with a dangling pointer.
    if (ui && engine) engine->RemoveModule(ui.get());
}

rt::TexturePtr MakeDemoCubeTexture() {
    auto texture = std::make_shared<rt::Texture>();
    texture->name = "Demo Cube";
    texture->nearestFilter = true;
    const int n = DemoScene::kTextureSize;
    texture->image = rt::Image(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool border = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            texture->image.Set(x, y, border ? DemoScene::kBorder : DemoScene::kFill);
        }
    // Two eyes, away from the middle of the picture.
    const rt::Color32 eye{30, 30, 40, 255};
    // Each eye is 2 by 2 pixels: columns 4 and 5, then 10 and 11, in rows 4 and 5. The picture
    // must be at least 12 pixels wide for both to fit.
    for (int y = 4; y < 6; ++y)
        for (int x : {4, 5, 10, 11})
            texture->image.Set(x, y, eye);
    texture->version += 1;
    return texture;
}

DemoScene BuildDemoScene(rt::Engine& engine) {
    DemoScene demo;
    rt::RenderSettings::Current().ambientLight = {0.5f, 0.5f, 0.5f, 1.0f};
    Node* root = engine.Root().CreateChild("Demo");
    demo.root = root;

    Node* cameraNode = root->CreateChild("Main Camera");
    // From height 9, a downward pitch of 42 degrees meets the ground about 10 units ahead (9 / tan
    // 42), near z = 2 and so close to the middle of the road.
    cameraNode->SetLocalPosition({0.0f, 9.0f, -8.0f});
    cameraNode->SetLocalEulerAngles({42.0f, 0.0f, 0.0f});
    demo.camera = cameraNode->AddComponent<rt::Camera>();
    demo.camera->fieldOfView = 45.0f;
    demo.camera->backgroundColor = {0.55f, 0.80f, 0.95f, 1.0f};

    Node* sun = root->CreateChild("Directional Light");
    sun->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    demo.light = sun->AddComponent<rt::Light>();
    demo.light->intensity = 0.6f;

    demo.road = root->CreateChild("Road");
    demo.road->AddComponent<MeshRenderer>(MeshBuilder::Plane(24.0f, 11.0f),
                                          PlainMaterial("Road", DemoScene::kRoadColor));
    auto kerb = PlainMaterial("Kerb", {0.85f, 0.85f, 0.82f, 1.0f});
    // The road is 11 deep and ends at z = 5.5 on either side. A kerb 0.8 deep centred at 5.9
    // starts exactly there.
    for (float z : {-5.9f, 5.9f})
        AddBox(*root, "Kerb", {0.0f, 0.1f, z}, {24.0f, 0.2f, 0.8f}, kerb);
    // The dashes between the nine lanes, all in one mesh (one draw).
    auto stripes = std::make_shared<rt::Mesh>("Lane Stripes");
    // Nine lanes of width 1 have eight lines between them, at z = -3.5 to 3.5. With 13 dashes on
    // each line, every 2 units along x, the mesh holds 104 quads, each 0.9 long and 0.06 wide.
    for (int lane = 0; lane < 8; ++lane)
        for (int dash = -6; dash <= 6; ++dash) {
            const float x = static_cast<float>(dash) * 2.0f, z = static_cast<float>(lane) - 3.5f;
            const glm::vec3 corners[4] = {{x - 0.45f, 0, z + 0.03f},
                                          {x + 0.45f, 0, z + 0.03f},
                                          {x + 0.45f, 0, z - 0.03f},
                                          {x - 0.45f, 0, z - 0.03f}};
            stripes->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f));
        }
    Node* stripeNode = root->CreateChild("Lane Stripes");
    // Raised slightly above the road, since two surfaces at the same height would flicker through
    // each other.
    stripeNode->SetLocalPosition({0.0f, 0.001f, 0.0f});
    stripeNode->AddComponent<MeshRenderer>(stripes,
                                           PlainMaterial("Lane Stripe", {0.95f, 0.95f, 0.95f, 1.0f}));

    demo.cube = root->CreateChild("Character");
    demo.cube->SetLocalPosition({-0.9f, 0.5f, -1.5f});
    demo.cube->SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    demo.cubeMaterial = std::make_shared<rt::Material>();
    demo.cubeMaterial->name = "Character";
    demo.cubeMaterial->texture = MakeDemoCubeTexture();
    demo.cube->AddComponent<MeshRenderer>(MeshBuilder::Shared(rt::MeshShape::Cube), demo.cubeMaterial);
    // A sibling of the cube that follows it, not a child, so it doesn't inherit the cube's
    // rotation.
    Node* cubeShadow = root->CreateChild("Shadow");
    demo.cubeShadow = cubeShadow->AddComponent<rt::BlobShadow>();
    demo.cubeShadow->follow = demo.cube;
    demo.cubeShadow->size = {1.6f, 1.6f};

    demo.car = BuildCar(*root, demo);

    Node* burst = root->CreateChild("Burst");
    burst->SetLocalPosition({-1.6f, 0.3f, 3.2f});
    burst->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
    demo.burst = burst->AddComponent<rt::ParticleSystem>();
    demo.burst->duration = 1.2f;
    demo.burst->looping = true;
    demo.burst->rateOverTime = 0.0f;
    // With no steady rate, the loop emits only these 40 particles at its start. They live 1.0 s
    // and the loop lasts 1.2 s, so one burst is gone before the next begins. A press of the button
    // adds 24, and 40 + 24 is just the limit of 64.
    demo.burst->bursts = {{0.0f, 40.0f}};
    demo.burst->maxParticles = 64;
    demo.burst->SetStartLifetime(1.0f);
    demo.burst->startSpeedMin = 2.0f;
    demo.burst->startSpeedMax = 4.0f;
    demo.burst->startSizeMin = 0.15f;
    demo.burst->startSizeMax = 0.3f;
    demo.burst->SetStartColor({1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.45f, 0.1f, 1.0f});
    demo.burst->shapeAngle = 35.0f;
    demo.burst->shapeRadius = 0.2f;
    demo.burst->gravityModifier = 0.5f;
    demo.burst->endAlpha = 0.0f;
    demo.burst->simulationSpace = rt::ParticleSpace::World;
    demo.burst->SetRandomSeed(7);
    demo.burst->Play();

    demo.engine = &engine;
    demo.ui = std::make_unique<rt::UiSystem>();
    engine.AddModule(demo.ui.get());
    BuildUi(*root, demo);
    // The handler captures this pointer and not demo, which is a local that is returned and would
    // leave a dangling reference. BuildUi must have run before, as it sets demo.button.
    rt::ParticleSystem* burstSystem = demo.burst;
    demo.button->GetComponent<rt::Button>()->onClick = [burstSystem] { burstSystem->Emit(24); };
    return demo;
}
