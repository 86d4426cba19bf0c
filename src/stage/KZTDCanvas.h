#pragma once
// The play HUD: a canvas of its own, below the screens, that belongs to the world. It passes the
// world's state hooks on to its parts (play panel with the wave banner, score, stage progress,
// stamina bar) and places and shows the two touch hints (left half: brake, right half: run).
//
// The HUD lies under the screens, and their faint white backgrounds let it show through; so it
// shows only where it belongs: on the home screen with nothing over it, and from leaving home
// until the run ends. It fades out with the play panel when play ends (the result screen, the
// stage preview, the shop, every screen opened from home) and back in when home returns.
#include <glm/vec2.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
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
    // The HUD's fade between shown and hidden.
    static constexpr float HudFadeSeconds = 0.3f;

    // The brake hint on the left and the run hint on the right (set in the scene).
    rt::RectTransform* tutoLeftRectTrans = nullptr;
    rt::RectTransform* tutoRightRectTrans = nullptr;
    KZTDCanvasStageContainer* stageContainer = nullptr;

    // The child "Stamina Container" (found by Create).
    KZTDCanvasStatBarContainer* staminaContainer = nullptr;
    // The whole HUD's opacity (on this node; made by Create if the scene has none).
    rt::CanvasGroup* hudGroup = nullptr;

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
    // Fits what hangs from the top edge (best score, stamina bar, score, stage rules) to the view
    // as the navigation bar above it is fitted: on a canvas narrower than a 16:9 phone's it keeps
    // the phone's proportions (KZConst::NarrowCanvasScale), and on views taller than 1:2 it moves
    // down with the bar.
    void PlaceTop();
    // Whether the HUD belongs on the screen now (see the top of this file).
    static bool IsHudWanted();
    bool IsHudShown() const { return isHudShown; }

    // Fades the HUD in or out when what is on the screen has changed.
    void Update() override;

private:
    bool isHudShown = false;
    void ShowTuto(bool showLeft, bool showRight);
    // The rules of the stage being played, or null in the endless mode (or when they cannot be had).
    const KZStageConditionData* GetCurrStageCondition() const;
};
