/*
 * Checks how PhysicsWorld turns overlapping box colliders into enter and exit events, and which
 * colliders it leaves out. The fixture adds bodies under the engine's root, Step looks for
 * contacts, and the ContactLog on a node records what it was told. Tests move, disable or destroy
 * bodies between steps or from inside an event, then read the logs and the contact count. Others
 * cover layers, a second world, allocations and stepping by the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerListener.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// Writes down what its node heard, "enter Car" / "exit Car".
class ContactLog : public Behaviour, public TriggerListener {
public:
    std::vector<std::string> heard;
    // Runs inside OnTriggerEnter once the entry is written, which lets a test deactivate or
    // destroy nodes in the middle of a step.
    std::function<void(BoxCollider&)> onEnter;
    void OnTriggerEnter(BoxCollider& other) override {
        heard.push_back("enter " + other.GetNode()->Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(BoxCollider& other) override { heard.push_back("exit " + other.GetNode()->Name()); }
    int Enters() const {
        int n = 0;
        // rfind with position 0 can match only at the start of the string, so "enter" inside a
        // node's name does not count.
        for (const auto& h : heard)
            n += h.rfind("enter", 0) == 0 ? 1 : 0;
        return n;
    }
};

class TriggerContactTest : public test::EngineFixture {
protected:
    struct Body {
        Node* node;
        BoxCollider* collider;
        ContactLog* log;
    };
    // The collider keeps its default centre and size. With withLog false the returned log is null
    // and must not be read.
    Body Add(const char* name, glm::vec3 position, int layer, bool isTrigger, bool withLog = true) {
        Node* node = engine.Root().CreateChild(name);
        node->SetLocalPosition(position);
        auto* collider = node->AddComponent<BoxCollider>();
        collider->layer = layer;
        collider->isTrigger = isTrigger;
        return {node, collider, withLog ? node->AddComponent<ContactLog>() : nullptr};
    }
    PhysicsWorld world;
};

struct LayerCase {
    std::string name;
    int triggerLayer;
    int otherLayer;
    bool otherIsTrigger;
    int apartA = -1;  // a layer pair set not to collide
    int apartB = -1;
    int enters;
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerLayers : public TriggerContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TriggerLayers, EnterFollowsTheLayerMatrix) {
    const LayerCase& c = GetParam();
    if (c.apartA >= 0) world.SetLayersCollide(c.apartA, c.apartB, false);
    Body cube = Add("Cube", {0, 0, 0}, c.triggerLayer, true);
    Body other = Add("Other", {0.5f, 0, 0}, c.otherLayer, c.otherIsTrigger);
    // The second step would raise the count to 2 if a lasting contact were reported again.
    world.Step();
    world.Step();
    EXPECT_EQ(cube.log->Enters(), c.enters);
    EXPECT_EQ(other.log->Enters(), c.enters) << "both sides hear a contact";
}

// PairSetApart names the pair as 11, 10 while the bodies are on 10 and 11, so the order of the two
// layers must not matter. OtherPairSetApart parts 10 from 12, which leaves 10 and 11 to meet.
INSTANTIATE_TEST_SUITE_P(Layers, TriggerLayers,
                         ::testing::Values(LayerCase{"CarIntoCube", 10, 11, false, -1, -1, 1},
                                           LayerCase{"AnyLayerPairAtFirst", 10, 0, false, -1, -1, 1},
                                           LayerCase{"CoinTriggerMeetsCubeTrigger", 0, 10, true, -1, -1, 1},
                                           LayerCase{"PairSetApart", 10, 11, false, 11, 10, 0},
                                           LayerCase{"OtherPairSetApart", 10, 11, false, 10, 12, 1},
                                           LayerCase{"LayerSetApartFromItself", 11, 11, false, 11, 11, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TriggerContactTest, OneEnterPerContactAndANewOneAfterParting) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Body car = Add("Car", {3, 0, 0}, 11, false);
    world.Step();
    EXPECT_TRUE(cube.log->heard.empty());

    car.node->SetLocalPosition({0.8f, 0, 0});
    // Steps at x = 0.8, 0.7, 0.6 and 0.5, overlapping throughout, must give a single enter.
    for (int i = 0; i < 4; ++i) {
        car.node->SetLocalPosition({0.8f - 0.1f * i, 0, 0});  // staying in while moving
        world.Step();
    }
    EXPECT_EQ(cube.log->heard, (std::vector<std::string>{"enter Car"}));
    EXPECT_EQ(world.ContactCount(), 1);

    // The step at x = -2 is needed for the exit; a move straight from 0.5 to -0.5 would show the
    // world no gap.
    car.node->SetLocalPosition({-2, 0, 0});
    world.Step();
    car.node->SetLocalPosition({-0.5f, 0, 0});
    world.Step();
    EXPECT_EQ(cube.log->heard, (std::vector<std::string>{"enter Car", "exit Car", "enter Car"}));
    EXPECT_EQ(car.log->heard, (std::vector<std::string>{"enter Cube", "exit Cube", "enter Cube"}));
}

// The boxes overlap, but a contact needs a trigger on at least one side.
TEST_F(TriggerContactTest, PlainCollidersMakeNoContact) {
    Body a = Add("Car A", {0, 0, 0}, 11, false);
    Body b = Add("Car B", {0.5f, 0, 0}, 11, false);
    world.Step();
    EXPECT_TRUE(a.log->heard.empty());
    EXPECT_TRUE(b.log->heard.empty());
    EXPECT_EQ(world.ContactCount(), 0);
}

// A pooled car or a taken coin is deactivated and shown again later: it must hit again.
TEST_F(TriggerContactTest, DeactivatedSideLeavesSilentlyAndEntersAnewWhenBack) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Body car = Add("Car", {0.5f, 0, 0}, 11, false);
    world.Step();
    car.node->SetActive(false);
    // This step sees the car inactive and drops the contact, so the step after reactivation
    // reports a second enter.
    world.Step();
    EXPECT_EQ(cube.log->heard, (std::vector<std::string>{"enter Car"})) << "no exit for a deactivated side";
    car.node->SetActive(true);
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 2);

    // Disabling just the collider also ends the contact, which gives the third enter.
    car.collider->SetEnabled(false);
    world.Step();
    car.collider->SetEnabled(true);
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 3);
}

TEST_F(TriggerContactTest, InactiveBehaviourHearsNothingButTheOtherSideDoes) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Body car = Add("Car", {0.5f, 0, 0}, 11, false);
    cube.log->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(cube.log->heard.empty());
    EXPECT_EQ(car.log->Enters(), 1);
}

// Two cars reach a coin in the same step; the coin breaks (deactivates) on the first.
TEST_F(TriggerContactTest, SideDeactivatedByAnEarlierEventHearsNoMore) {
    Body coin = Add("Coin", {0, 0, 0}, 0, true);
    Body carA = Add("Car A", {0.6f, 0, 0}, 11, false);
    Body carB = Add("Car B", {-0.6f, 0, 0}, 11, false);
    // Both cars overlap the coin, yet it hears one enter: once inactive it takes part in no
    // further event of this step, and neither car is told.
    coin.log->onEnter = [&](BoxCollider&) { coin.node->SetActive(false); };
    world.Step();
    EXPECT_EQ(coin.log->Enters(), 1);
    EXPECT_EQ(carA.log->Enters() + carB.log->Enters(), 0) << "the coin was gone before the cars heard of it";
}

TEST_F(TriggerContactTest, ListenerMayDestroyTheOtherNode) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    auto* second = cube.node->AddComponent<ContactLog>();  // must not be handed the destroyed one
    Add("Car A", {0.6f, 0, 0}, 11, false);
    Add("Car B", {-0.6f, 0, 0}, 11, false);
    // The log has copied the name before this runs. Each car is destroyed in its own event, so the
    // cube hears two enters while its second listener hears none.
    cube.log->onEnter = [](BoxCollider& other) { other.GetNode()->Destroy(); };
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 2);
    EXPECT_EQ(second->Enters(), 0);
    EXPECT_EQ(world.ContactCount(), 0);
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 2);
}

TEST_F(TriggerContactTest, ListenerMayDestroyItsOwnNode) {
    Body coin = Add("Coin", {0, 0, 0}, 0, true);
    coin.node->AddComponent<ContactLog>();  // a second listener that must not be reached
    Body car = Add("Car", {0.5f, 0, 0}, 11, false);
    coin.log->onEnter = [&](BoxCollider&) { coin.node->Destroy(); };
    // From here on just the car and the world are read, since the coin's node has been destroyed.
    world.Step();
    EXPECT_EQ(car.log->Enters(), 0) << "the coin is gone before the car hears of it";
    world.Step();
    EXPECT_EQ(world.ContactCount(), 0);
}

TEST_F(TriggerContactTest, OnlyTheNewestWorldWorks) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Add("Car", {0.5f, 0, 0}, 11, false);
    LogCapture capture;
    {
        // While this world exists the older one neither steps nor finds the cube its ray would
        // cross, and the two refused calls log one error between them. The single enter comes from
        // the newer world's step.
        PhysicsWorld newer;
        world.Step();
        EXPECT_FALSE(world.Raycast({-3, 0, 0}, {1, 0, 0}, 10, PhysicsWorld::kAllLayers));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        newer.Step();
    }
    EXPECT_EQ(cube.log->Enters(), 1);
}

TEST_F(TriggerContactTest, StepsAndRaysAllocateNothing) {
    // ContactLog would allocate by storing strings, so a plain counter listens instead.
    struct Counter : Behaviour, TriggerListener {
        int enters = 0;
        void OnTriggerEnter(BoxCollider&) override { ++enters; }
    };
    Body cube = Add("Cube", {0, 0, 0}, 10, true, false);
    auto* counter = cube.node->AddComponent<Counter>();
    std::vector<Node*> cars;
    for (int i = 0; i < 30; ++i)
        cars.push_back(Add("Car", {static_cast<float>(i) * 0.4f, 0, 0}, 11, false, false).node);
    // Cars move +0.3 for 20 steps and -0.3 for the next 20, 6 units out and back, so a multiple of
    // 40 steps returns them to the start, apart from rounding.
    auto drive = [&](int steps) {
        for (int s = 0; s < steps; ++s) {
            for (Node* car : cars)
                car->SetLocalPosition(car->LocalPosition() + glm::vec3(s % 40 < 20 ? 0.3f : -0.3f, 0, 0));
            world.Step();
            world.Raycast({-5, 0, 0}, {1, 0, 0}, 20, 1u << 11);
        }
    };
    // Two full cycles come first so that buffers can grow to the size they need; the five cycles
    // after them are counted.
    drive(80);
    test::AllocationCounter allocations;
    allocations.Start();
    drive(200);
    allocations.Stop();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(counter->enters, 20) << "the cars came and went";
}

TEST_F(TriggerContactTest, ContactsComeInTheFixedSteps) {
    engine.AddModule(&world);
    engine.GetTime().fixedDeltaTime = 0.05f;  // three 1/60 s frames
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Add("Car", {0.5f, 0, 0}, 11, false);
    // Two frames make 0.033 s, short of the 0.05 s fixed step; the third reaches it. The 30 frames
    // after that hold about ten more fixed steps with no new enter.
    Step(2);
    EXPECT_EQ(cube.log->Enters(), 0);
    Step(1);
    EXPECT_EQ(cube.log->Enters(), 1);
    Step(30);
    EXPECT_EQ(cube.log->Enters(), 1);
    // The world is a member of this fixture and is destroyed before the base class part, so the
    // engine must let go of its pointer first.
    engine.RemoveModule(&world);
}

TEST_F(TriggerContactTest, ColliderOutsideTheSceneTakesNoPart) {
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Node pooled("Pooled Car");  // built but never placed in the scene
    pooled.AddComponent<BoxCollider>()->layer = 11;
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 0);
}

TEST_F(TriggerContactTest, LayerOutsideTheRangeIsReportedOnceAndLeftOut) {
    LogCapture capture;
    Body cube = Add("Cube", {0, 0, 0}, 10, true);
    Add("Odd", {0.5f, 0, 0}, 40, false);
    // Two steps but one error: a bad layer is not reported afresh in the second. The count is read
    // before SetLayersCollide logs its own error.
    world.Step();
    world.Step();
    EXPECT_EQ(cube.log->Enters(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Root/Odd")) << "the message names the node";
    world.SetLayersCollide(3, 32, false);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside 0 to 31"));
}

TEST_F(TriggerContactTest, LayerSetOnAWholeCar) {
    Node* car = engine.Root().CreateChild("Car");
    auto* body = car->CreateChild("Body")->AddComponent<BoxCollider>();
    Node* hidden = car->CreateChild("Bumper");
    hidden->SetActive(false);
    auto* bumper = hidden->AddComponent<BoxCollider>();
    BoxCollider::SetLayerInTree(*car, 11);
    EXPECT_EQ(body->layer, 11);
    EXPECT_EQ(bumper->layer, 11);
    LogCapture capture;
    // 32 is one past the last layer, so the call is refused and the body keeps 11.
    BoxCollider::SetLayerInTree(*car, 32);
    EXPECT_EQ(body->layer, 11);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Root/Car"));
}

}  // namespace
}  // namespace rt
