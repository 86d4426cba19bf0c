#pragma once
// The play HUD: a canvas of its own, below the screens, that belongs to the world. It passes the
// world's state hooks on to its parts (play panel with the wave banner, score, stage progress,
// stamina bar) and places and shows the two touch hints (left half: brake, right half: run).
#include <glm/vec2.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class RectTransform;
}  // namespace rt
class KZTDCanvasStageContainer;
class KZTDCanvasStatBarContainer;
struct KZStageConditionData;

class KZTDCanvas : public rt::Behaviour, public rt::Singleton<KZTDCanvas> {
public:
    // Hint x positions for the screen shapes at the two ends (a = height / width); in between
    // they are interpolated.
    static constexpr float TutoTallAspect = 2.0f;
    static constexpr float TutoWideAspect = 4.0f / 3.0f;
    static constexpr float TutoLeftTallPosX = -90.0f;
    static constexpr float TutoRightTallPosX = 430.0f;
    static constexpr float TutoLeftWidePosX = -300.0f;
    static constexpr float TutoRightWidePosX = 400.0f;

    // The brake hint on the left and the run hint on the right (set in the scene).
    rt::RectTransform* tutoLeftRectTrans = nullptr;
    rt::RectTransform* tutoRightRectTrans = nullptr;
    KZTDCanvasStageContainer* stageContainer = nullptr;

    // The child "Stamina Container" (found by Create).
    KZTDCanvasStatBarContainer* staminaContainer = nullptr;

    // Once, from KZTDContainer::Create.
    void Create();

    void StartHomeBeginState();
    void StartHomeEndState();
    void StartPlayBeginState();
    void StartPlayEndState();
    void StartResultEndState();
    void StartPlayWaveEndMode();

    // The anchored x of the left (x) and right (y) hints for a screen of this height / width.
    static glm::vec2 GetTutoPosX(float aspect);
    // Places the hints for the current game view, keeping their y.
    void PlaceTuto();

private:
    void ShowTuto(bool showLeft, bool showRight);
    // The rules of the stage being played, or null in the endless mode (or when they cannot be had).
    const KZStageConditionData* GetCurrStageCondition() const;
};
