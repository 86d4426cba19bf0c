#include "platform/loop/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

struct ListenerRecorder : ApplicationListener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    Application* app = nullptr;
    ApplicationListener* removeOnPause = nullptr;
    void OnApplicationPause(bool paused) override {
        journal->push_back(name + (paused ? " paused" : " resumed"));
        if (removeOnPause) app->RemoveListener(removeOnPause);
    }
    void OnApplicationQuit() override { journal->push_back(name + " quit"); }
};

// A pause heard twice (focus lost, then minimised) would pause the game twice; a listener that
// goes away while being told must not be called afterwards.
TEST(ApplicationTest, PausesOnlyOnChangesQuitsOnceAndSurvivesRemovalWhileTelling) {
    Application app;
    std::vector<std::string> journal;
    ListenerRecorder a, b;
    a.journal = b.journal = &journal;
    a.name = "a";
    b.name = "b";
    a.app = b.app = &app;
    a.removeOnPause = &b;  // a removes b when it hears the first pause
    app.AddListener(&a);
    app.AddListener(&b);
    app.AddListener(&a);  // twice is once

    app.NotifyPause(false);  // not paused already: nothing
    app.NotifyPause(true);
    app.NotifyPause(true);
    a.removeOnPause = nullptr;
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a paused", "a resumed", "a quit"}));
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_FALSE(app.IsPaused());
}

}  // namespace
}  // namespace rt
