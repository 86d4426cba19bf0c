// The result screen's prefab loads cleanly, holds every child its classes look up, and starts
// hidden with all its parts transparent or inactive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "ui/KZUIContainer.h"
#include "ui/UiTypes.h"
#include "ui/result/KZUIResultContinueContainer.h"
#include "ui/result/KZUIResultCurrScoreContainer.h"
#include "ui/result/KZUIResultPanel.h"

namespace result_test {
namespace {

class ResultPanelPrefabTest : public rt::test::UiFixture {
protected:
    // The game's own types are registered beside the platform's, and both sets must be in the
    // registry before a test instantiates a prefab that uses them.
    ResultPanelPrefabTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        canvasNode->AddComponent<KZUIContainer>();
    }
    // Members are built in the order declared here, so `resources` and `registry` must stay above
    // `loader`, whose constructor takes both.
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
};

TEST_F(ResultPanelPrefabTest, LoadsWithEveryPartAndStartsHidden) {
    // Capturing starts before the load, so the error count further down covers both `Instantiate`
    // and `Create`.
    rt::LogCapture log;
    rt::Node* node = loader.Instantiate("Prefabs/UI/Result Panel", canvasNode);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Comparing with an empty list, rather than checking a count, makes a failure print the paths
    // that were not found.
    EXPECT_EQ(rt::SceneLoader::MissingChildren(
                  *node, {"Bg", "Best Score/Score", "Curr Score/Score", "Continue Container/Title Bar",
                          "Continue Container/Coin Btn/Coin Amount", "Continue Container/Coin Btn/Fg",
                          "Continue Container/Reward Video Btn/Fg", "Continue Container/Home Btn"}),
              std::vector<std::string>{});

    auto* panel = node->GetComponent<KZUIResultPanel>();
    // The checks below go through this pointer, so a missing component has to end the test here.
    ASSERT_NE(panel, nullptr);
    panel->Create();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << "a part or a picture is missing";
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(panel->bgImg->color, glm::vec4(1, 1, 1, 0.85f));
    // Zero alpha says nothing about input, so `interactable` is checked separately.
    EXPECT_FLOAT_EQ(panel->continueContainer->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(panel->continueContainer->canvasGroup->interactable);
    EXPECT_EQ(panel->currScoreContainer->arrEmphasisSprite.size(), 3u);
    EXPECT_FALSE(panel->currScoreContainer->emphasisImg->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace result_test
