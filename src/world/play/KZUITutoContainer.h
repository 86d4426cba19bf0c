#pragma once
// The tutorial card of the very first run: it freezes the game the moment play starts, its close
// button pops in, and the game runs on when the player closes it (close button or back key).
// Its fades and the pop run on real time, since the game is paused while it shows.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
}  // namespace rt

class KZUITutoContainer : public KZUIScenePanel, public rt::Singleton<KZUITutoContainer> {
public:
    static constexpr float CloseBtnShowDuration = 1.0f;

    // The card's close button (set in the scene).
    rt::Node* closeBtnTrans = nullptr;

    // The base Create; the close button scaled to 0.
    void Create() override;
    // The base Show; game time stops (no pause overlay); the close button pops in.
    void Show() override;
    // The base Hide; game time runs again; the close button's pop is cancelled; the card takes
    // no more touches while it fades out.
    void Hide(bool removeShownScenePanelStack) override;
    void OnClickClose();
    // The hints as the player's controls are: tap (with the hold latch) or hold, and the keys or
    // gamepad buttons under the card.
    void ShowControls();
};
