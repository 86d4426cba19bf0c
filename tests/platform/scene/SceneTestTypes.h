/*
 * The types give the loader something to fill and the tests something to read back.
 * RegisterTestTypes ties each JSON key to a member, after which the loader can write the members
 * by name; OnEnable and Update then record what the engine did with the object. Defaults are part
 * of the tests, which compare refused fields with a fresh object.
 */
#pragma once
// Small component types the scene tests register and load: one of every field kind.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/BoundHandler.h"
#include "platform/scene/Node.h"
#include "platform/scene/TypeRegistry.h"

namespace scenetest {

// The values run from -1 to 3 without a gap, so 7 is a number no name stands for. End is
// registered like the others and is therefore accepted in files.
enum class TestLight { None = -1, Red = 0, Yellow = 1, Green = 2, End = 3 };

// Has no fields; it serves as the target of references that ask for a node with a certain
// component.
class TestPart : public rt::Component {};

class TestCar : public rt::Behaviour {
public:
    float moveSpeed = 4.0f;
    int lane = -1;
    int64_t ticks = 0;
    double weight = 0.0;
    bool isFast = false;
    std::string label = "default";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    TestLight light = TestLight::None;
    TestLight lightByNumber = TestLight::None;
    // Not empty by default, so appending instead of replacing would show: {9, 0, 4, 8} in place of
    // {0, 4, 8}.
    std::vector<int> lanes{9};
    std::vector<TestLight> lights;
    std::vector<glm::vec3> arrVec3SmokeLocalPos;
    // The node and component pointers do not own their targets and are usable only while the tree
    // lives. Null means unset or unresolved.
    rt::Node* shadow = nullptr;
    rt::Node* self = nullptr;
    rt::Node* root = nullptr;
    std::vector<rt::Node*> wheels;
    TestPart* body = nullptr;
    std::vector<TestPart*> bodies;
    rt::BoundHandler onTap;

    int taps = 0;
    void OnClickHonk() { ++taps; }

    // What the engine showed this behaviour.
    int enables = 0;
    int updates = 0;
    // Differs from both the default 4 and the loaded 5.5, which tells "not enabled yet" from
    // "enabled too early".
    float moveSpeedOnEnable = -1.0f;
    rt::Node* shadowOnEnable = nullptr;
    // Copies the values at this moment, since looking at the fields later could not show whether
    // they were set before or after enabling.
    void OnEnable() override {
        ++enables;
        moveSpeedOnEnable = moveSpeed;
        shadowOnEnable = shadow;
    }
    void Update() override { ++updates; }
};

class TestLaneCar : public TestCar {
public:
    float laneChangeSeconds = 0.0f;
};

// Types come before those that use them: the enum and TestPart before TestCar, TestCar before the
// type derived from it. The field order is visible outside, as the expected list of known fields
// starts with moveSpeed, lane, ticks.
inline void RegisterTestTypes(rt::TypeRegistry& registry) {
    registry.Enum<TestLight>("TestLight", {{"None", TestLight::None},
                                           {"Red", TestLight::Red},
                                           {"Yellow", TestLight::Yellow},
                                           {"Green", TestLight::Green},
                                           {"End", TestLight::End}});
    registry.Register<TestPart>("TestPart");
    registry.Register<TestCar>("TestCar")
        .Field("moveSpeed", &TestCar::moveSpeed)
        .Field("lane", &TestCar::lane)
        .Field("ticks", &TestCar::ticks)
        .Field("weight", &TestCar::weight)
        .Field("isFast", &TestCar::isFast)
        .Field("label", &TestCar::label)
        .Field("size", &TestCar::size)
        .Field("offset", &TestCar::offset)
        .Field("colour", &TestCar::colour)
        .Field("light", &TestCar::light)
        .Field("lightByNumber", &TestCar::lightByNumber)
        .Field("lanes", &TestCar::lanes)
        .Field("lights", &TestCar::lights)
        .Field("arrVec3SmokeLocalPos", &TestCar::arrVec3SmokeLocalPos)
        .Field("shadow", &TestCar::shadow)
        .Field("self", &TestCar::self)
        .Field("root", &TestCar::root)
        .Field("wheels", &TestCar::wheels)
        .Field("body", &TestCar::body)
        .Field("bodies", &TestCar::bodies)
        .Field("onTap", &TestCar::onTap)
        .Handler("OnClickHonk", &TestCar::OnClickHonk);
    // Takes over what is registered for TestCar, so only the additional field is named here.
    registry.Register<TestLaneCar>("TestLaneCar")
        .Inherit<TestCar>()
        .Field("laneChangeSeconds", &TestLaneCar::laneChangeSeconds);
}

}  // namespace scenetest
