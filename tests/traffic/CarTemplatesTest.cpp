// The car templates of the six levels, the road coin and the traffic effects, as the game loads
// them: what the car pool, the spawners and the cube rely on of each file. A car that would not
// fit its lane, drive backwards, float above the road, go unseen by a fast car's look-ahead or
// kill nobody shows up here, not in play.
//
// With RT_WRITE_CAR_SHEET=FILE.png set, one more test draws every model on the road: FILE.png
// from the home camera, FILE-play.png from the play camera above, FILE-lane0.png to
// FILE-lane8.png row by row from close by, FILE-coin.png the coin's two bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarChangeLane.h"
#include "traffic/KZTDCarGarbageTruck.h"
#include "traffic/KZTDCarMoveSpeedMultiplier.h"
#include "traffic/KZTDCoin.h"
#include "world/KZTDPS.h"
#include "world/WorldFixture.h"

namespace {

constexpr int MaxCarLevel = 6;
constexpr float MaxCarLength = 3.0f;
constexpr float MaxCarWidth = 0.8f;  // lanes are 1 wide

std::string LevelFolder(int level) {
    return "Prefabs/TD/Car/Lv" + std::to_string(level);
}

// The box every mesh of the tree fills, in the root's frame (the root stands at the origin).
struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
    int meshNodes = 0;
};
void AddMeshBounds(const rt::Node& node, Bounds& bounds) {
    if (const auto* mesh = node.GetComponent<rt::MeshRenderer>(); mesh && mesh->DrawnMesh()) {
        const glm::vec3 lo = mesh->DrawnMesh()->BoundsMin(), hi = mesh->DrawnMesh()->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                  corner & 4 ? hi.z : lo.z);
            const glm::vec3 p = node.TransformPoint(local);
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
        }
        ++bounds.meshNodes;
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        AddMeshBounds(*node.Child(i), bounds);
}

// The x of every part whose name starts with `prefix` (the lamps tell front from back).
void PartXs(const rt::Node& node, std::string_view prefix, std::vector<float>& xs) {
    if (node.Name().starts_with(prefix)) xs.push_back(node.Position().x);
    for (int i = 0; i < node.ChildCount(); ++i)
        PartXs(*node.Child(i), prefix, xs);
}

class CarTemplatesTest : public rt::test::EngineFixture {
protected:
    CarTemplatesTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        RegisterGameTypes(registry);
    }

    // Builds a template and expects it to load exactly as written.
    std::unique_ptr<rt::Node> Load(const std::string& path) {
        rt::LogCapture log;
        std::unique_ptr<rt::Node> root = loader.Build(path);
        EXPECT_NE(root, nullptr) << path;
        EXPECT_EQ(loader.LastErrorCount(), 0)
            << path << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
        return root;
    }

    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
};

TEST_F(CarTemplatesTest, EveryCarOfEveryLevelIsOneDrivableCarThatFitsItsLane) {
    for (int level = 1; level <= MaxCarLevel; ++level) {
        const std::vector<std::string> paths =
            resources.ListFolder(LevelFolder(level), rt::Resources::kJsonExtensions);
        // An empty level only delays spawning, but wave after wave of it.
        EXPECT_GE(paths.size(), 5u) << LevelFolder(level) << " has too few cars for its pool";
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            std::unique_ptr<rt::Node> car = Load(path);
            if (car == nullptr) continue;

            // The pool takes the car by its one behaviour; a second would drive it twice.
            std::vector<KZTDCar*> behaviours;
            car->GetComponentsInChildren(behaviours, true);
            ASSERT_EQ(behaviours.size(), 1u) << "one car behaviour per template";
            KZTDCar* behaviour = behaviours.front();
            EXPECT_EQ(behaviour->GetNode(), car.get()) << "the behaviour sits on the root";

            // The box the cube's trigger and the coins feel, and the fast cars' look-ahead finds.
            std::vector<rt::BoxCollider*> boxes;
            car->GetComponentsInChildren(boxes, true);
            ASSERT_EQ(boxes.size(), 1u) << "one collider, on the root (the whole tree goes on the car layer)";
            const rt::BoxCollider& box = *boxes.front();
            EXPECT_EQ(box.GetNode(), car.get());
            EXPECT_FALSE(box.isTrigger) << "a car is what triggers feel, not a trigger itself";
            EXPECT_EQ(box.layer, 11);
            EXPECT_LE(std::abs(box.center.x) + box.size.x / 2, MaxCarLength / 2 + 1e-4f);
            EXPECT_LE(std::abs(box.center.z) + box.size.z / 2, MaxCarWidth / 2 + 1e-4f);
            // A fast car looks ahead with a ray along the road surface (its origin): the box must
            // reach below it, and up into a resting coin (0.25 to 0.75 high).
            EXPECT_LT(box.center.y - box.size.y / 2, 0.0f);
            EXPECT_GT(box.center.y + box.size.y / 2, 0.45f);

            rt::Node* shadow = car->Find("Shadow");
            ASSERT_NE(shadow, nullptr) << "a child named \"Shadow\"";
            EXPECT_EQ(shadow->Parent(), car.get());
            const auto* blob = shadow->GetComponent<rt::BlobShadow>();
            ASSERT_NE(blob, nullptr);
            EXPECT_GE(blob->size.x, box.size.x) << "the shadow's length lies along the car";

            // The model: on the road, facing -x, inside the lane, and cheap to draw.
            Bounds model;
            AddMeshBounds(*car, model);
            EXPECT_GE(model.meshNodes, 8);
            EXPECT_LE(model.meshNodes, 14) << "each mesh is a draw call, and a wave shows a dozen cars";
            EXPECT_NEAR(model.min.y, 0.0f, 0.01f) << "the wheels stand on the road";
            EXPECT_LE(model.max.x - model.min.x, MaxCarLength + 1e-4f);
            EXPECT_LE(model.max.z - model.min.z, MaxCarWidth + 1e-4f);
            std::vector<float> heads, tails;
            PartXs(*car, "Head Light", heads);
            PartXs(*car, "Tail Light", tails);
            ASSERT_FALSE(heads.empty());
            ASSERT_FALSE(tails.empty());
            EXPECT_LT(*std::max_element(heads.begin(), heads.end()), 0.0f) << "the front is at -x";
            EXPECT_GT(*std::min_element(tails.begin(), tails.end()), 0.0f);
            for (const glm::vec3& smoke : behaviour->arrVec3SmokeLocalPos)
                EXPECT_GT(smoke.x, model.max.x - 0.3f) << "the exhaust is at the back";

            const auto* multiplier = dynamic_cast<KZTDCarMoveSpeedMultiplier*>(behaviour);
            const float speed = multiplier != nullptr ? multiplier->moveSpeedMultiplier : 1.0f;
            EXPECT_GT(speed, 0.5f);
            EXPECT_LE(speed, 1.5f);
            // A fast car slows for plain cars only: a fast truck in the slow lane would drive
            // through the trucks ahead of it.
            if (dynamic_cast<KZTDCarGarbageTruck*>(behaviour) != nullptr) {
                EXPECT_LT(speed, 1.0f) << "garbage trucks are slow";
                EXPECT_GE(model.max.x - model.min.x, 2.6f) << "and long";
            }
            if (auto* changer = dynamic_cast<KZTDCarChangeLane*>(behaviour)) {
                // Left is -z and right +z in the car's frame, the front -x, the back +x.
                const float halfLength = (model.max.x - model.min.x) / 2 + 0.1f;
                for (const glm::vec3& p :
                     {changer->vec3TurnSignalFrontLeft, changer->vec3TurnSignalFrontRight,
                      changer->vec3TurnSignalBackLeft, changer->vec3TurnSignalBackRight}) {
                    EXPECT_LE(std::abs(p.x), halfLength) << "a signal at the car's corner";
                    EXPECT_LE(std::abs(p.z), MaxCarWidth / 2);
                    EXPECT_GT(p.y, 0.1f);
                }
                EXPECT_LT(changer->vec3TurnSignalFrontLeft.x, -0.5f);
                EXPECT_LT(changer->vec3TurnSignalFrontRight.x, -0.5f);
                EXPECT_GT(changer->vec3TurnSignalBackLeft.x, 0.5f);
                EXPECT_GT(changer->vec3TurnSignalBackRight.x, 0.5f);
                EXPECT_LT(changer->vec3TurnSignalFrontLeft.z, -0.1f);
                EXPECT_LT(changer->vec3TurnSignalBackLeft.z, -0.1f);
                EXPECT_GT(changer->vec3TurnSignalFrontRight.z, 0.1f);
                EXPECT_GT(changer->vec3TurnSignalBackRight.z, 0.1f);
            }
            // Wave 1 (a new player's first minute) draws level 1 only: no fast car, no lane changer.
            if (level == 1) {
                EXPECT_LE(speed, 1.0f) << "level 1 keeps to the standard speed or slower";
                EXPECT_EQ(dynamic_cast<KZTDCarChangeLane*>(behaviour), nullptr) << "level 1 keeps its lane";
            }
        }
    }
}

// Counts the off-to-on flashes of a looping effect over `seconds` of play, and the share of
// frames it shows anything.
struct Blink {
    int flashes = 0;
    double litShare = 0.0;
};
Blink Watch(rt::ParticleSystem& ps, float seconds) {
    ps.Play();
    const int frames = static_cast<int>(seconds * 60.0f);
    int lit = 0;
    bool wasLit = false;
    Blink blink;
    for (int i = 0; i < frames; ++i) {
        ps.Advance(1.0f / 60.0f);
        const bool isLit = ps.ParticleCount() > 0;
        if (isLit && !wasLit) ++blink.flashes;
        lit += isLit ? 1 : 0;
        wasLit = isLit;
    }
    blink.litShare = static_cast<double>(lit) / frames;
    return blink;
}

TEST_F(CarTemplatesTest, TheCoinAndTheEffectsAreWhatTheGameExpects) {
    // The cars play these themselves: none may start on its own when a car is made.
    for (const char* path :
         {"Prefabs/PS/Car Smoke", "Prefabs/PS/Car Turn Signal Front", "Prefabs/PS/Car Turn Signal Back"}) {
        SCOPED_TRACE(path);
        std::unique_ptr<rt::Node> root = Load(path);
        ASSERT_NE(root, nullptr);
        auto* ps = root->GetComponent<rt::ParticleSystem>();
        ASSERT_NE(ps, nullptr) << "the particle system is on the root";
        EXPECT_FALSE(ps->playOnAwake);
        EXPECT_TRUE(ps->looping);
        if (std::string_view(path).ends_with("Smoke")) {
            EXPECT_EQ(ps->simulationSpace, rt::ParticleSpace::World) << "the puffs trail behind the car";
            EXPECT_GT(Watch(*ps, 1.0f).litShare, 0.8) << "it smokes all the time";
            // Puffs blown to the back (+x in the car's frame) so they never cover the car.
            EXPECT_GT((root->WorldRotation() * glm::vec3(0, 0, 1)).x, 0.7f);
        } else {
            EXPECT_EQ(ps->simulationSpace, rt::ParticleSpace::Local) << "the flash rides with the car";
            const Blink blink = Watch(*ps, 3.0f);
            EXPECT_GE(blink.flashes, 5) << "about twice a second";
            EXPECT_LE(blink.flashes, 7);
            EXPECT_GT(blink.litShare, 0.3) << "on, then off";
            EXPECT_LT(blink.litShare, 0.7);
        }
    }

    std::unique_ptr<rt::Node> coin = Load("Prefabs/TD/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<KZTDCoin>(), nullptr);
    // The coin grows to its root's scale when it enters: a zero or squashed root hides it.
    EXPECT_EQ(coin->LocalScale(), glm::vec3(1.0f));
    const auto* trigger = coin->GetComponent<rt::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger) << "the coin feels cars and the cube";
    EXPECT_EQ(trigger->layer, 12);
    Bounds disc;
    AddMeshBounds(*coin, disc);
    EXPECT_NEAR(disc.max.x - disc.min.x, 0.5f, 0.05f) << "about half a lane across";
    EXPECT_NEAR(disc.max.y - disc.min.y, 0.5f, 0.05f) << "standing upright";
    EXPECT_LT(disc.max.z - disc.min.z, 0.2f) << "and flat";
    EXPECT_GE(trigger->size.x, disc.max.x - disc.min.x - 0.05f);
    EXPECT_GE(trigger->size.y, disc.max.y - disc.min.y - 0.05f);

    for (const char* path : {"Prefabs/PS/Coin Add", "Prefabs/PS/Coin Break"}) {
        SCOPED_TRACE(path);
        std::unique_ptr<rt::Node> root = Load(path);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<KZTDPS>(), nullptr) << "the coin container plays it through KZTDPS";
        auto* ps = root->GetComponent<rt::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->looping) << "one burst per coin";
        EXPECT_FALSE(root->ActiveSelf()) << "hidden until played";
    }
    // The break is turned left and right by the container: it must throw along its +z.
    std::unique_ptr<rt::Node> coinBreak = Load("Prefabs/PS/Coin Break");
    ASSERT_NE(coinBreak, nullptr);
    EXPECT_EQ(coinBreak->GetComponent<rt::ParticleSystem>()->shape, rt::ParticleShape::Cone);
}

// Not a check: a picture of every model on the road to look at while drawing them, written
// only when RT_WRITE_CAR_SHEET names the file. One car of each model (its first template),
// lanes 0 to 3 driving towards +x as in play, smoke and turn signals running, a coin in front.
class CarSheetTest : public world_test::WorldFixture {
protected:
    void Save(rt::Renderer& renderer, const std::string& suffix) {
        std::filesystem::path file(sheetPath);
        if (!suffix.empty()) file.replace_filename(file.stem().string() + "-" + suffix + ".png");
        rt::Image image;
        std::string why;
        ASSERT_TRUE(renderer.CaptureFrame(engine.Root(), rt::Screen::Current(), image, &why)) << why;
        ASSERT_TRUE(rt::SavePng(file, image, &why)) << why;
    }
    void Look(const glm::vec3& position, const glm::vec3& eulerAngles) {
        camera->GetNode()->SetPosition(position);
        camera->GetNode()->SetEulerAngles(eulerAngles);
    }

    std::string sheetPath;
};

TEST_F(CarSheetTest, DrawsEveryModelOnTheRoad) {
    const char* path = std::getenv("RT_WRITE_CAR_SHEET");
    if (path == nullptr || *path == 0) GTEST_SKIP() << "set RT_WRITE_CAR_SHEET=FILE.png to draw the cars";
    sheetPath = path;
    rt::Renderer* renderer = engine.GetBackend().AcquireRenderer();
    if (renderer == nullptr) GTEST_SKIP() << "no GL context: " << engine.GetBackend().RendererProblem();
    StartData();
    Build(1080, 1920);
    world->FinishStartSplashPanel();
    world->StartHomeBeginState();
    StepSeconds(0.7);
    // Only the road and the cars: no cube, no HUD.
    user->GetNode()->SetActive(false);
    if (rt::Node* hud = root->Find("TD Canvas")) hud->SetActive(false);

    // The first template of each model, by file name without its copy number.
    std::map<std::string, std::pair<std::string, int>> firstOfModel;
    for (int level = 1; level <= MaxCarLevel; ++level)
        for (const std::string& file :
             resources.ListFolder(LevelFolder(level), rt::Resources::kJsonExtensions)) {
            const std::string name = std::filesystem::path(file).filename().string();
            firstOfModel.emplace(name.substr(0, name.find_last_of(' ')), std::make_pair(file, level));
        }
    // Rows in every other lane, three cars a row; lanes 0 to 3 drive towards +x.
    constexpr int Lanes[] = {0, 2, 4, 6, 8};
    constexpr float Columns[] = {-3.2f, 0.6f, 4.4f};
    std::vector<rt::Node*> rows[5];
    int slot = 0;
    for (const auto& [model, where] : firstOfModel) {
        rt::Node* node = loader.Instantiate(where.first, root);
        ASSERT_NE(node, nullptr) << where.first;
        KZTDCar* car = node->GetComponent<KZTDCar>();
        ASSERT_NE(car, nullptr) << where.first;
        car->Create(where.second, "Prefabs/PS/Car Smoke", "Prefabs/PS/Car Turn Signal Front",
                    "Prefabs/PS/Car Turn Signal Back");
        car->Show(Lanes[slot / 3 % 5], nullptr);
        car->vec3MovePos.x = Columns[slot % 3];
        node->SetPosition(car->vec3MovePos);
        rows[slot / 3 % 5].push_back(node);
        ++slot;
    }
    rt::Node* coin = loader.Instantiate("Prefabs/TD/Coin", root);
    ASSERT_NE(coin, nullptr);
    coin->SetPosition({-1.3f, 0.5f, -3.0f});
    coin->SetEulerAngles({0.0f, 25.0f, 0.0f});
    // Smoke trails a little, the signals are in a flash.
    StepSeconds(0.6);
    Step(3);

    Save(*renderer, "");
    Look(camera->vec3PlayOneDirPos, camera->vec3PlayOneDirEulerAngles);
    Save(*renderer, "play");
    // Close, row by row, on a wide picture.
    rt::Screen& screen = rt::Screen::Current();
    screen.width = screen.windowWidth = 1600;
    screen.height = screen.windowHeight = 900;
    for (int row = 0; row < 5; ++row) {
        for (int other = 0; other < 5; ++other)
            for (rt::Node* car : rows[other])
                car->SetActive(other == row);
        Look({0.6f, 1.7f, static_cast<float>(Lanes[row]) - 4.0f - 5.2f}, {13.0f, 0.0f, 0.0f});
        Save(*renderer, "lane" + std::to_string(Lanes[row]));
    }

    // The coin's effects, mid-burst: taken (left) and broken by a car from the left (right).
    auto* add = loader.Instantiate("Prefabs/PS/Coin Add", root)->GetComponent<KZTDPS>();
    rt::Node* breakNode = loader.Instantiate("Prefabs/PS/Coin Break", root);
    breakNode->SetEulerAngles({-15.0f, 90.0f, 0.0f});
    auto* broken = breakNode->GetComponent<KZTDPS>();
    ASSERT_NE(add, nullptr);
    ASSERT_NE(broken, nullptr);
    add->Play({-2.4f, 0.5f, -3.0f});
    broken->Play({-0.2f, 0.5f, -3.0f});
    Step(9);
    Look({-1.3f, 1.6f, -6.8f}, {14.0f, 0.0f, 0.0f});
    Save(*renderer, "coin");
}

}  // namespace
