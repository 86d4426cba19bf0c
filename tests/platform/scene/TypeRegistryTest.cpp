/*
 * Exercises a registry that knows component types by name, from three sides: finding a click
 * handler on a live object, building a node from JSON through a SceneLoader, and making mistakes
 * while registering or creating. The fixture's constructor fills a new registry for each test, so
 * one test can register a type again without disturbing the others. Mistakes come back as null and
 * as log lines, which a LogCapture must already be alive to record.
 */
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace {

using rt::LogCapture;
using rt::LogLevel;
using namespace scenetest;

// Its base is registered but it is not, so a handler lookup on it must fail even for a name
// TestCar has.
class Unregistered : public TestCar {};
class AbstractPart : public rt::Component {
public:
    virtual void Spin() = 0;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistryTest() { RegisterTestTypes(registry); }
    rt::TypeRegistry registry;
};

TEST_F(TypeRegistryTest, HandlersAreFoundByNameOnTheComponentsRealType) {
    TestLaneCar laneCar;
    rt::BoundHandler honk = registry.FindHandler(&laneCar, "OnClickHonk");
    ASSERT_TRUE(honk);  // inherited from TestCar
    EXPECT_EQ(honk.Name(), "OnClickHonk");
    honk();
    honk();
    EXPECT_EQ(laneCar.taps, 2);

    Unregistered stranger;
    EXPECT_FALSE(registry.FindHandler(&laneCar, "OnClickFly"));
    EXPECT_FALSE(registry.FindHandler(&stranger, "OnClickHonk"));
    EXPECT_FALSE(registry.FindHandler(nullptr, "OnClickHonk"));
    rt::BoundHandler none;
    none();  // an unbound button does nothing
}

TEST_F(TypeRegistryTest, InheritedAndOwnFieldsLoadOnADerivedType) {
    rt::Resources resources;
    rt::SceneLoader loader(resources, registry);
    const auto doc = nlohmann::json::parse(
        R"({"components": [{"type": "TestLaneCar", "moveSpeed": 6, "laneChangeSeconds": 0.5, "light": "Red"}]})");
    LogCapture log;
    auto node = loader.BuildFromJson(doc, "inline");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0);
    auto* car = node->GetComponent<TestLaneCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->moveSpeed, 6.0f);
    EXPECT_FLOAT_EQ(car->laneChangeSeconds, 0.5f);
    EXPECT_EQ(car->light, TestLight::Red);
}

TEST_F(TypeRegistryTest, RegistrationMistakesAreReported) {
    LogCapture log;
    EXPECT_EQ(registry.Create("TestCarr"), nullptr);
    // The expected text stops after two names with the bracket still open, so more registered
    // types may follow in the list.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "unknown component type \"TestCarr\" (known types: TestCar, TestLaneCar"));

    registry.Register<AbstractPart>("AbstractPart");
    // Registering an abstract type is accepted and it can be found; only creating it fails.
    EXPECT_NE(registry.Find("AbstractPart"), nullptr);
    EXPECT_EQ(registry.Create("AbstractPart"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"AbstractPart\" cannot be created by name"));

    // "type" and "enabled" are words of the scene format; a field by that name could never be set.
    registry.Register<TestLaneCar>("TestLaneCar")
        .Field("type", &TestLaneCar::label)
        .Field("speed", &TestLaneCar::moveSpeed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"type\" cannot be a field name"));
    // The second registration replaces the fixture's field list, and the refused "type" is not
    // kept, which leaves "speed" alone.
    EXPECT_EQ(registry.Find("TestLaneCar")->FieldNames(), "speed");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"TestLaneCar\" registered twice"));
}

}  // namespace
