/*
 * Node trees are built from JSON templates and inline documents, then compared with the values,
 * references and messages expected of them. Build and BuildFromJson hand back a detached tree that
 * the caller owns, while Instantiate hangs it under a parent, or under the root of the running
 * engine when none is given. Mistakes inside a file are logged and counted while the rest still
 * loads; a file that is unusable as a whole gives null. The last test adds an engine to see when
 * behaviours wake up and update.
 */
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "SceneTestTypes.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"

namespace {

using rt::LogCapture;
using rt::LogLevel;
using rt::Node;
using rt::SceneLoader;
using namespace scenetest;

// Compares each component with a tolerance of 0.0001, for values that may pick up rounding on
// their way through a transform.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The loader is handed the registry while it is still empty; the types go in here, before a
    // test can load something.
    SceneLoaderTest() : resources({std::string(RT_TEST_FIXTURES) + "/scenes"}), loader(resources, registry) {
        RegisterTestTypes(registry);
    }

    // Members are constructed in the order of declaration, so the loader has to stay below the two
    // objects it is built from.
    rt::Resources resources;
    rt::TypeRegistry registry;
    SceneLoader loader;
};

TEST_F(SceneLoaderTest, TemplateLoadsWithTreeTransformsFieldsAndReferences) {
    LogCapture log;
    // No engine exists here: a tree can be built and inspected without one.
    std::unique_ptr<Node> car = loader.Build("Prefabs/Test/Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    // Tree and transforms.
    EXPECT_EQ(car->Name(), "Car Lv3");
    EXPECT_TRUE(car->ActiveSelf());
    ASSERT_EQ(car->ChildCount(), 5);
    EXPECT_TRUE(Near(car->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(car->LocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(car->LocalScale(), {2, 2, 2}));
    Node* front = car->Find("Wheels/Front");
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(Near(front->LocalPosition(), {0, 0, 1}));
    // The car turns 90 degrees about y and doubles: its front wheel (local +z) ends up at +x.
    EXPECT_TRUE(Near(front->Position(), {1 + 2, 2, 3}));
    EXPECT_EQ(car->Find("Wheels/Nope"), nullptr);

    // Nested template instances: overrides on the instance, the rest from the template.
    Node* smokeL = car->Find("Smoke L");
    Node* smoke = car->Find("Car Smoke");
    ASSERT_NE(smokeL, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smokeL->ActiveSelf());
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_TRUE(Near(smokeL->LocalPosition(), {-0.3f, 0.2f, -1}));
    EXPECT_TRUE(Near(smokeL->LocalScale(), {0.5f, 0.5f, 0.5f}));
    ASSERT_NE(smokeL->Find("Puff"), nullptr);

    // Every field kind.
    auto* c = car->GetComponent<TestCar>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->moveSpeed, 5.5f);
    EXPECT_EQ(c->lane, 7);
    // Larger than a 32-bit integer can hold (2147483647), so a detour through int would show.
    EXPECT_EQ(c->ticks, 6000000000LL);
    EXPECT_DOUBLE_EQ(c->weight, 0.25);
    EXPECT_TRUE(c->isFast);
    EXPECT_EQ(c->label, "Lv3");
    EXPECT_EQ(c->size, glm::vec2(1, 2));
    EXPECT_EQ(c->offset, glm::vec3(0.5f, 0, -1));
    EXPECT_EQ(c->colour, glm::vec4(1, 0.5f, 0.25f, 0.85f));
    EXPECT_EQ(c->light, TestLight::Yellow);
    EXPECT_EQ(c->lightByNumber, TestLight::Green);
    EXPECT_EQ(c->lanes, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(c->lights, (std::vector<TestLight>{TestLight::Red, TestLight::Green}));
    ASSERT_EQ(c->arrVec3SmokeLocalPos.size(), 2u);
    EXPECT_TRUE(Near(c->arrVec3SmokeLocalPos[1], {0.3f, 0.2f, -1}));

    // References: relative to the component's node, "." and "/" (the file's root).
    EXPECT_EQ(c->shadow, car->Find("Shadow"));
    EXPECT_EQ(c->self, car.get());
    EXPECT_EQ(c->root, car.get());
    EXPECT_EQ(c->wheels, (std::vector<Node*>{front, car->Find("Wheels/Back")}));
    EXPECT_EQ(c->body, car->Find("Body")->GetComponent<TestPart>());
    // Items of one list may point into different parts of the tree, even into a nested template
    // instance.
    EXPECT_EQ(c->bodies, (std::vector<TestPart*>{c->body, smokeL->GetComponent<TestPart>()}));
    ASSERT_TRUE(c->onTap);
    // Calling the handler must reach this very component, which its own counter proves.
    c->onTap();
    EXPECT_EQ(c->taps, 1);

    // Inside a template, "/" is that template's root wherever it is instantiated.
    auto* puff = smokeL->Find("Puff")->GetComponent<TestCar>();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->label, "puff");
    // Not the car, although the puff sits inside the car's tree: the root was settled by the file
    // the puff comes from.
    EXPECT_EQ(puff->root, smokeL);
    EXPECT_EQ(puff->shadow, smokeL);
    // The second instance of the same template resolves to its own root, so the result is not
    // shared between instances.
    EXPECT_EQ(smoke->Find("Puff")->GetComponent<TestCar>()->root, smoke);
}

// Mistakes in a file are named precisely, and everything else in it still loads.
TEST_F(SceneLoaderTest, MistakesAreNamedAndTheRestLoads) {
    LogCapture log;
    std::unique_ptr<Node> broken = loader.Build("Prefabs/Test/Broken");
    ASSERT_NE(broken, nullptr);

    const std::string file =
        "\"Prefabs/Test/Broken\" (" + std::string(RT_TEST_FIXTURES) + "/scenes/Prefabs/Test/Broken.json)";
    const std::string node = file + ", node \"Broken\": ";
    const std::string car = node + "component TestCar: ";
    // Parts of messages, matched as substrings. Some stop early, such as the list of known fields
    // after "ticks,", so that fields added later do not break them.
    const std::vector<std::string> expected = {
        node +
            "unknown component type \"NoSuchType\" (known types: TestCar, TestLaneCar, TestPart); it is left "
            "out",
        car + "unknown field \"moveSped\" (known fields: moveSpeed, lane, ticks,",
        car +
            "field \"moveSpeed\" (float): expected a number, got string \"fast\"; the field keeps its "
            "default",
        car + "field \"lane\" (int): expected an integer",
        car +
            "field \"light\" (TestLight): \"Purple\" is not a value of TestLight (values: None, Red, Yellow, "
            "Green, End)",
        car +
            "field \"shadow\" (node path): node path \"Missing/Child\" does not resolve: \"Broken\" has no "
            "child \"Missing\"",
        car + "field \"wheels\" (list of node path): item 1: node path \"Ghost\" does not resolve",
        car + "field \"body\" (path of a node with a TestPart): node \"Wheel\" has no TestPart",
        car + "field \"root\" (node path): node path \"/..\" climbs above \"Broken\", the root of its file",
        node + "unknown key \"colour\" (a node takes name, active, position,",
        node + "\"position\": expected an array of 3 numbers",
        node + "child 1: expected a node (JSON object), got number 5",
        file + ", node \"Broken/Nowhere\": template \"Prefabs/Test/Nowhere\" cannot be loaded",
    };
    for (const std::string& line : expected)
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    // The loop shows that the listed errors occur; the equal count shows that there are no others
    // and that none is reported twice.
    EXPECT_EQ(loader.LastErrorCount(), static_cast<int>(expected.size()));

    auto* c = broken->GetComponent<TestCar>();
    ASSERT_NE(c, nullptr);
    // The unknown component leaves no empty slot behind.
    EXPECT_EQ(broken->Components().size(), 1u);
    // From here on, a refused field has the default of TestCar, while "label", correct in the same
    // component, has the value from the file.
    EXPECT_FLOAT_EQ(c->moveSpeed, 4.0f);
    EXPECT_EQ(c->lane, -1);
    EXPECT_EQ(c->light, TestLight::None);
    EXPECT_EQ(c->label, "kept");
    EXPECT_EQ(c->shadow, nullptr);
    EXPECT_EQ(c->root, nullptr);
    // An unresolved path in a list of references leaves null in its place, so later items keep
    // their index. A list of plain values behaves differently: one bad item refuses the whole
    // list.
    EXPECT_EQ(c->wheels, (std::vector<Node*>{broken->Find("Wheel"), nullptr}));
    EXPECT_EQ(broken->LocalPosition(), glm::vec3(0.0f));
    ASSERT_NE(broken->Find("Wheel"), nullptr);
    EXPECT_EQ(broken->Find("Wheel")->LocalPosition(), glm::vec3(1, 0, 0));
    // The node stays in the tree even though its template could not be loaded.
    EXPECT_NE(broken->Find("Nowhere"), nullptr);
}

// One bad value: the field it is written to, the value as JSON text, and a part of the message
// that must explain the refusal.
struct ValueCase {
    const char* label;
    const char* field;
    const char* json;
    const char* why;
};

class FieldValueRefused : public SceneLoaderTest, public ::testing::WithParamInterface<ValueCase> {};

// A value of the wrong shape never half-writes a field.
TEST_P(FieldValueRefused, KeepsTheDefault) {
    const ValueCase& c = GetParam();
    nlohmann::json doc = nlohmann::json::parse(R"({"components": [{"type": "TestCar"}]})");
    // The sole mistake in an otherwise valid document, which is why exactly one error is expected
    // below.
    doc["components"][0][c.field] = nlohmann::json::parse(c.json);
    LogCapture log;
    std::unique_ptr<Node> node = loader.BuildFromJson(doc, "inline");
    ASSERT_NE(node, nullptr);
    // Defaults are read from a new object instead of being repeated here. The fields are compared
    // whichever one the case is about, so a value written to the wrong field is noticed too.
    const TestCar fresh;
    const auto* car = node->GetComponent<TestCar>();
    EXPECT_EQ(loader.LastErrorCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("field \"") + c.field + "\"")) << c.label;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.why)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(car->lane, fresh.lane);
    EXPECT_EQ(car->ticks, fresh.ticks);
    EXPECT_EQ(car->moveSpeed, fresh.moveSpeed);
    EXPECT_EQ(car->offset, fresh.offset);
    EXPECT_EQ(car->isFast, fresh.isFast);
    EXPECT_EQ(car->label, fresh.label);
    EXPECT_EQ(car->light, fresh.light);
    EXPECT_EQ(car->lanes, fresh.lanes);
    EXPECT_FALSE(car->onTap);
}

// The numbers sit just past a limit: 2147483648 is one more than an int holds,
// 18446744073709551615 fits only an unsigned 64-bit integer, and 1e39 is a valid double but beyond
// a float's 3.4e38. In [3, "x", 5] the first item is good, yet the field must stay at its default
// {9}. Items are counted from 0, so "x" is item 1.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldValueRefused,
    ::testing::Values(ValueCase{"IntTooBig", "lane", "2147483648", "expected an integer"},
                      ValueCase{"IntFromFloat", "lane", "1.5", "expected an integer"},
                      ValueCase{"Int64TooBig", "ticks", "18446744073709551615", "expected a 64-bit integer"},
                      ValueCase{"FloatOverflow", "moveSpeed", "1e39",
                                "expected a number in a float's range, got number 1e+39"},
                      ValueCase{"BoolFromNumber", "isFast", "1", "expected true or false"},
                      ValueCase{"StringFromNumber", "label", "3", "expected a string"},
                      ValueCase{"ShortVector", "offset", "[1, 2]", "expected an array of 3 numbers"},
                      ValueCase{"VectorWithString", "offset", "[1, \"2\", 3]",
                                "expected an array of 3 numbers"},
                      ValueCase{"EnumUnknownNumber", "light", "7", "7 is not a value of TestLight"},
                      ValueCase{"EnumFromBool", "light", "true", "a value name of TestLight or its number"},
                      ValueCase{"ListWithBadItem", "lanes", "[3, \"x\", 5]", "item 1: expected an integer"},
                      ValueCase{"ListFromNumber", "lanes", "3", "expected a list"},
                      ValueCase{"HandlerUnknown", "onTap", R"({"handler": "OnClickFly"})",
                                "has a handler \"OnClickFly\" (handlers there: TestCar: OnClickHonk)"},
                      ValueCase{"HandlerWithoutName", "onTap", R"({"node": "."})", "expected {\"node\""}),
    [](const auto& info) { return std::string(info.param.label); });

// The chain is the part of the message that lists the templates from the first one to its
// repetition.
struct LoopCase {
    const char* label;
    const char* path;
    const char* chain;
};

class SelfIncludingTemplate : public SceneLoaderTest, public ::testing::WithParamInterface<LoopCase> {};

// A template that includes itself must be refused, not recursed into until the stack overflows.
TEST_P(SelfIncludingTemplate, IsRefused) {
    LogCapture log;
    Node parent("Parent");
    EXPECT_EQ(loader.Build(GetParam().path), nullptr);
    // The same refusal with a parent: a partly built tree must not be left hanging under it.
    EXPECT_EQ(loader.Instantiate(GetParam().path, &parent), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().chain)) << log.Lines().at(0).text;
}

// In the indirect case A includes B and B includes A, so the loop is found on the third name.
// Comparing a template with its direct parent alone would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Loops, SelfIncludingTemplate,
    ::testing::Values(
        LoopCase{"Direct", "Prefabs/Test/SelfLoop",
                 "includes itself (Prefabs/Test/SelfLoop -> Prefabs/Test/SelfLoop)"},
        LoopCase{"Indirect", "Prefabs/Test/LoopA",
                 "includes itself (Prefabs/Test/LoopA -> Prefabs/Test/LoopB -> Prefabs/Test/LoopA)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneLoaderTest, UnreadableFilesAndTooDeepTreesAreRefusedCleanly) {
    LogCapture log;
    EXPECT_EQ(loader.Build("Prefabs/Test/Malformed"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed.json): malformed JSON: parse error at line 3"));
    // This path would lead back into the root and to an existing file; it is refused for the
    // parent step alone.
    EXPECT_EQ(loader.Build("../scenes/Prefabs/Test/Car"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "resource path \"../scenes/Prefabs/Test/Car\" refused"));
    EXPECT_EQ(loader.BuildFromJson(nlohmann::json::array(), "inline"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the root must be a node (JSON object), not array"));

    // A hostile file nesting far deeper than any scene: cut off with an error, no stack overflow.
    nlohmann::json deep = nlohmann::json::object();
    // Points at the innermost node. Each array gets its one child at creation and does not grow
    // afterwards, so the pointer stays valid while the next level is added.
    nlohmann::json* tip = &deep;
    for (int i = 0; i < 10000; ++i) {
        (*tip)["children"] = nlohmann::json::array({nlohmann::json::object()});
        tip = &(*tip)["children"][0];
    }
    std::unique_ptr<Node> root = loader.BuildFromJson(deep, "deep");
    // Too much depth costs only the levels below the limit; the part above it is returned.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nodes nest deeper than 64 levels"));
    int depth = 0;
    // Follows the single child down to the leaf and counts steps, not nodes: a depth of 64 is a
    // chain of 65 nodes, root included.
    for (Node* at = root.get(); at->ChildCount() > 0; at = at->Child(0))
        ++depth;
    EXPECT_EQ(depth, SceneLoader::kMaxDepth);
}

TEST_F(SceneLoaderTest, MissingChildrenListsTheChildPathsThatAreAbsent) {
    std::unique_ptr<Node> car = loader.Build("Prefabs/Test/Car");
    ASSERT_NE(car, nullptr);
    // Works on a finished tree without a loader. The absent paths come back in the order they were
    // asked for, not sorted.
    EXPECT_EQ(SceneLoader::MissingChildren(
                  *car, {"Shadow", "Wheels/Front", "Smoke L/Puff", "Wheels/Left", "Lights"}),
              (std::vector<std::string>{"Wheels/Left", "Lights"}));
}

// Behaviours only wake up once the whole tree is built and every field set; engine or not.
TEST_F(SceneLoaderTest, InstantiateUnderTheEngineEnablesAfterFieldsAreSet) {
    LogCapture log;
    // Has to run before the engine below is created, since a null parent then means the engine's
    // root.
    EXPECT_EQ(loader.Instantiate("Prefabs/Test/Car", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no parent was given and no engine is running"));

    rt::Engine engine(std::make_unique<rt::HeadlessBackend>());
    Node* car = loader.Instantiate("Prefabs/Test/Car", nullptr);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Parent(), &engine.Root());
    auto* c = car->GetComponent<TestCar>();
    EXPECT_EQ(c->enables, 1);
    // 5.5 is the value from the file; the default 4 here would mean that OnEnable ran before the
    // fields were set. The reference below shows the same for resolved paths.
    EXPECT_FLOAT_EQ(c->moveSpeedOnEnable, 5.5f);
    EXPECT_EQ(c->shadowOnEnable, car->Find("Shadow"));
    auto* hiddenPuff = car->Find("Smoke L/Puff")->GetComponent<TestCar>();
    auto* shownPuff = car->Find("Car Smoke/Puff")->GetComponent<TestCar>();
    // This puff is held back by its inactive parent "Smoke L".
    EXPECT_EQ(hiddenPuff->enables, 0);
    EXPECT_EQ(shownPuff->enables, 1);

    engine.Step();
    engine.Step();
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(shownPuff->updates, 2);
    EXPECT_EQ(hiddenPuff->updates, 0);
    car->Find("Smoke L")->SetActive(true);
    engine.Step();
    EXPECT_EQ(hiddenPuff->enables, 1);
    // Two frames went by while it was hidden, and they are not made up for: it gets one update for
    // the one frame since it was activated.
    EXPECT_EQ(hiddenPuff->updates, 1);

    // Under an inactive parent nothing wakes up; destroying it with the engine alive is clean.
    Node* pool = engine.Root().CreateChild("Pool");
    pool->SetActive(false);
    Node* pooled = loader.Instantiate("Prefabs/Test/Car", pool);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->GetComponent<TestCar>()->enables, 0);
    engine.Step();
    EXPECT_EQ(pooled->GetComponent<TestCar>()->updates, 0);
    pool->Destroy();
    car->Destroy();
    // Runs a frame with both trees destroyed, so a behaviour still registered for updates would be
    // called here.
    engine.Step();
}

}  // namespace
