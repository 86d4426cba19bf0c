#pragma once
// The player's side of the world: the cube ("Character"), its blob shadow ("Shadow"), the ring of
// footprint effects printed at the end of every roll, and the two death bursts.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class BlobShadow;
class Node;
}  // namespace rt
class KZTDCharacter;
class KZTDPS;

class KZTDUserContainer : public rt::Behaviour, public rt::Singleton<KZTDUserContainer> {
public:
    static constexpr const char* FootprintPSPath = "Prefabs/PS/Footprint";
    static constexpr int FootprintPSCount = 12;
    static constexpr float CharacterPosX = 0.0f;
    static constexpr float CharacterInitPosZ = -5.0f;

    // Footprints by the cube's move state: colours (random between A and B) and particle counts.
    static constexpr glm::vec4 MinFootprintPSRunColor{1.0f, 0.5f, 0.0f, 1.0f};
    static constexpr glm::vec4 MaxFootprintPSRunColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 MinFootprintPSWalkColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 MaxFootprintPSWalkColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 MinFootprintPSSlowColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 MaxFootprintPSSlowColor{0.25f, 0.25f, 0.25f, 1.0f};
    static constexpr int MaxFootprintPSRunCount = 40;
    static constexpr int MaxFootprintPSWalkCount = 20;
    static constexpr int MaxFootprintPSSlowCount = 10;

    // Where the prints go relative to the cube's centre, and how the effect is turned, by the
    // direction of travel (F: towards +z, B: towards -z) and the foot (L, R).
    glm::vec3 vec3FootprintPSRelativePos_FL{-0.2f, -0.5f, -0.5f};
    glm::vec3 vec3FootprintPSRelativePos_FR{0.2f, -0.5f, -0.5f};
    glm::vec3 vec3FootprintPSRelativePos_BL{-0.2f, -0.5f, 0.5f};
    glm::vec3 vec3FootprintPSRelativePos_BR{0.2f, -0.5f, 0.5f};
    glm::vec3 vec3FootprintPSEulerAngles_FL{-30.0f, -135.0f, 0.0f};
    glm::vec3 vec3FootprintPSEulerAngles_FR{-30.0f, 135.0f, 0.0f};
    glm::vec3 vec3FootprintPSEulerAngles_BL{-30.0f, -45.0f, 0.0f};
    glm::vec3 vec3FootprintPSEulerAngles_BR{-30.0f, 45.0f, 0.0f};

    KZTDCharacter* character = nullptr;  // the child "Character"
    KZTDPS* deadEffectFromLeftCarPS = nullptr;
    KZTDPS* deadEffectFromRightCarPS = nullptr;
    std::array<KZTDPS*, FootprintPSCount> arrFootprintPS{};
    glm::vec4 footprintPSMinColor{1.0f};
    glm::vec4 footprintPSMaxColor{1.0f};
    int footprintPSMaxCount = 0;
    int footprintPSIndex = 0;
    rt::Node* shadowDrawTargetObject = nullptr;  // the child "Shadow"
    rt::BlobShadow* shadowTextureRenderer = nullptr;
    // The hit also shakes the camera and flashes the view white; this one switch turns both off
    // (for players who would rather not have the screen move).
    bool isHitShakeAndFlashEnabled = true;

    void Create();
    void FinishStartSplashPanel();
    void StartHomeBeginState();
    void StartPlayBeginState();
    void StartPlayDeadBeginState();
    void StartResultBeginState();
    void StartPlayWaveBeginMode() {}
    void StartPlayWaveEndMode() {}

    // Prints the left foot, then the right one, for a roll that just ended at `vec3CharacterPos`.
    void ShowFootstepPS(bool isForward, const glm::vec3& vec3CharacterPos);
    void ShowFootstepPS(bool isForward, bool isLeft, const glm::vec3& vec3CharacterPos);
    // The burst of a car coming from the left (moving towards +x) or from the right, with the
    // camera's shake and the white flash (unless switched off).
    void PlayDeadEffect(bool isLeft2Right);

private:
    void DressAsSelectedCharacter();
};
