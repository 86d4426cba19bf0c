#pragma once
// The rolling cube on a headless engine with what it reads and tells: the game and play
// managers, the player data (in a temporary folder) and the two halves of the play screen, on
// a 1080 x 1920 view at 60 frames a second.
#include <memory>
#include <vector>

#include "data/DataTestFixture.h"
#include "data/KZDataManager.h"
#include "data/TempDirectory.h"
#include "flow/FlowDataLink.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Settings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/RecordingGameService.h"
#include "platform/ui/UiFixture.h"
#include "world/KZTDCharacter.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"

namespace cube_test {

class CubeFixture : public rt::test::UiFixture {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // Where the halves' centres are, from the canvas centre (the canvas is 1080 wide).
    static constexpr glm::vec2 LeftCentre{-270.0f, 0.0f};
    static constexpr glm::vec2 RightCentre{270.0f, 0.0f};
    static constexpr int64_t LeftFinger = 1;
    static constexpr int64_t RightFinger = 2;

    CubeFixture() {
        LoadTestSettings();
        cloud = std::make_unique<rt::LocalCloudKeyValueStore>(cloudDir.Path());
        cloud->Open();
        data = std::make_unique<KZDataManager>(dataDir.Path(), *cloud, gameService, FlowDataLink::Shared());
        data->Create();
        game = Make<KZGameManager>("Game Manager");
        play = Make<KZPlayManager>("Play Manager");

        left = AddHalf<KZUIPlayScreenLeftBtn>("Left Btn", 0.0f);
        right = AddHalf<KZUIPlayScreenRightBtn>("Right Btn", 0.5f);

        rt::Node* node = engine.Root().CreateChild("Character");
        node->AddComponent<rt::MeshRenderer>();
        auto* trigger = node->AddComponent<rt::BoxCollider>();
        trigger->isTrigger = true;
        trigger->layer = 10;
        trigger->size = glm::vec3(0.8f);
        cube = node->AddComponent<KZTDCharacter>();
        cube->Create();
    }
    ~CubeFixture() override {
        data.reset();
        cloud.reset();
        rt::Settings::Current().Clear();
    }

    template <class Half>
    Half* AddHalf(const char* name, float anchorMinX) {
        rt::Node* node = canvasNode->CreateChild(name);
        auto* rect = node->AddComponent<rt::RectTransform>();
        rect->anchorMin = glm::vec2(anchorMinX, 0.0f);
        rect->anchorMax = glm::vec2(anchorMinX + 0.5f, 1.0f);
        rect->sizeDelta = glm::vec2(0.0f);
        AddImage(node, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        auto* half = node->AddComponent<Half>();
        half->Create();
        return half;
    }

    static std::vector<rt::TexturePtr> Frames(int count) {
        std::vector<rt::TexturePtr> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(std::make_shared<rt::Texture>());
        return frames;
    }

    // A new run from home, as the state hooks give it: home, then play begins and play starts.
    // `stageLevel` 0 is the endless mode.
    void BeginRun(KZCharacterType kind = KZCharacterType::Pattern, int stageLevel = 0) {
        cube->SetTexture(Frames(1), kind);
        game->StartHomeBeginState();
        cube->StartHomeBeginState();
        game->currStageLevel = stageLevel;
        game->currStageNum = stageLevel > 0 ? 1 : 0;
        game->StartPlayBeginState();
        cube->StartPlayBeginState();
        game->StartPlayState();
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Steps until the cube has finished `rolls` more quarter turns; false if it never did.
    bool StepRolls(int rolls, int maxFrames = 100000) {
        int done = 0;
        for (int frame = 0; frame < maxFrames && done < rolls; ++frame) {
            const int before = cube->remnantStepCount;
            const float dir = cube->moveDirZ;
            Step();
            if (cube->remnantStepCount != before || cube->moveDirZ != dir) ++done;
        }
        return done == rolls;
    }

    KZCharacterMoveState State() const { return cube->moveState(); }

    TempDirectory dataDir;
    TempDirectory cloudDir;
    rt::RecordingGameService gameService;
    std::unique_ptr<rt::LocalCloudKeyValueStore> cloud;
    std::unique_ptr<KZDataManager> data;
    KZGameManager* game = nullptr;
    KZPlayManager* play = nullptr;
    KZUIPlayScreenLeftBtn* left = nullptr;
    KZUIPlayScreenRightBtn* right = nullptr;
    KZTDCharacter* cube = nullptr;
};

}  // namespace cube_test
