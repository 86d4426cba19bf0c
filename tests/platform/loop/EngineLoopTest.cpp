/*
 * Steps the engine frame by frame and checks which behaviour callbacks run, in what order and on
 * which clock. Phases writes a word to a shared journal from each callback, and the fixture points
 * that journal at its own event list for the length of a test. Tests clear the list after setup,
 * so that only the frames they step are compared. A step is 1/60 s of unscaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace rt {
namespace {

// Null outside an EngineLoopTest, so Phases may only run while that fixture is alive.
std::vector<std::string>* journal = nullptr;

class Phases : public Behaviour {
public:
    void Start() override { journal->push_back("start"); }
    void FixedUpdate() override { journal->push_back("fixed"); }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
    void OnEnable() override { journal->push_back("enable"); }
    void OnDisable() override { journal->push_back("disable"); }
    Routine EveryFrame() {
        while (true) {
            // Waits before it writes, so starting the routine records nothing by itself.
            co_await NextFrame();
            journal->push_back("routine");
        }
    }
};

class EngineLoopTest : public test::EngineFixture {
protected:
    EngineLoopTest() { journal = &events; }
    ~EngineLoopTest() override { journal = nullptr; }
    std::vector<std::string> events;
};

TEST_F(EngineLoopTest, OneFrameRunsItsPhasesInOrder) {
    // A fixed step as long as the frame gives exactly one "fixed" in the journal. It comes before
    // "start", so FixedUpdate can run before Start.
    engine.GetTime().fixedDeltaTime = 1.0f / 60.0f;
    auto* p = Make<Phases>();
    p->StartRoutine("r", p->EveryFrame());
    p->Invoke([] { journal->push_back("delayed"); }, 0.0f);
    events.clear();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"fixed", "start", "update", "routine", "delayed", "late"}));
}

TEST_F(EngineLoopTest, EnableAndDisableFollowTheHierarchy) {
    Node* parent = engine.Root().CreateChild("Parent");
    parent->CreateChild("Child")->AddComponent<Phases>();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "disable", "enable"}));
    parent->Find("Child")->GetComponent<Phases>()->SetEnabled(false);
    events.clear();
    // With a zero step no fixed update is expected, which leaves only the frame callbacks to watch
    // for.
    engine.GetTime().fixedDeltaTime = 0.0f;
    Step();
    EXPECT_TRUE(events.empty()) << "a disabled behaviour gets no update";
}

TEST_F(EngineLoopTest, FixedStepsFollowGameTime) {
    Make<Phases>();
    engine.GetTime().fixedDeltaTime = 0.05f;
    events.clear();
    Step(60);
    // Sixty frames make one second, and 1 / 0.05 = 20 fixed steps.
    EXPECT_EQ(std::count(events.begin(), events.end(), "fixed"), 20);
    engine.GetTime().timeScale = 0.0f;
    events.clear();
    Step(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fixed"), 0);
}

TEST_F(EngineLoopTest, TimeScalesGameTimeOnly) {
    engine.GetTime().timeScale = 0.5f;
    Step(60);
    const Time& t = engine.GetTime();
    EXPECT_EQ(t.frameCount, 60);
    EXPECT_NEAR(t.time, 0.5, 1e-5);
    EXPECT_NEAR(t.unscaledTime, 1.0, 1e-5);
    // 1/60 s at half scale is 1/120 s, while the unscaled clock still reaches a full second.
    EXPECT_NEAR(t.deltaTime, 1.0f / 120.0f, 1e-7);
    EXPECT_NEAR(t.smoothDeltaTime, 1.0f / 120.0f, 1e-7);
}

TEST_F(EngineLoopTest, BehaviourDestroyedDuringUpdatesIsSkippedSafely) {
    struct Killer : Behaviour {
        Node* victim = nullptr;
        void Update() override {
            if (victim) victim->Destroy();
            victim = nullptr;
        }
    };
    // Made before the victim, so its update comes first and destroys the victim before that has
    // started. The journal must stay empty, without even a "start".
    auto* killer = Make<Killer>("Killer");
    Make<Phases>("Victim");
    killer->victim = engine.Root().Find("Victim");
    events.clear();
    engine.GetTime().fixedDeltaTime = 0.0f;
    Step(2);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace rt
