#pragma once
// The result screen after every run. It shows its parts one after another, 0.3 s apart: in the
// endless mode the best score, the run's score (both counting up) and the continue offer; in
// the stage mode the clear or fail title, the stage name and the stage menu (home, retry,
// next); then, unless the big share offer takes the screen, the small share button with the
// run's pictures. A button of the screen sets the
// next state and leaves through KZGameManager.StartResultEndState, which hides everything,
// whatever step the sequence had reached.
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIResultBestScoreContainer;
class KZUIResultCurrScoreContainer;
class KZUIResultContinueContainer;
class KZUIResultStageStateText;
class KZUIResultStageCurrNameText;
class KZUIResultLureContainer;
class KZUIResultStageMenuContainer;
class KZUIResultShareBtn;

class KZUIResultPanel : public KZUIScenePanel, public rt::Singleton<KZUIResultPanel> {
public:
    static constexpr float ChildShowDuration = 0.3f;

    // Set in the scene.
    KZUIResultBestScoreContainer* bestScoreContainer = nullptr;
    KZUIResultCurrScoreContainer* currScoreContainer = nullptr;
    KZUIResultContinueContainer* continueContainer = nullptr;
    KZUIResultStageStateText* stageClearText = nullptr;
    KZUIResultStageStateText* stageFailText = nullptr;
    KZUIResultStageCurrNameText* stageCurrNameText = nullptr;
    KZUIResultLureContainer* lureContainer = nullptr;
    KZUIResultStageMenuContainer* stageMenuContainer = nullptr;
    KZUIResultShareBtn* smallShareBtn = nullptr;
    // The child "Bg".
    rt::UiImage* bgImg = nullptr;

    // The base Create, then every part's (all end transparent or inactive) and the background.
    void Create() override;
    // The base Show, then the navigation bar's settings button.
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;

    // From the UI root at ResultBegin and ResultEnd.
    void StartResultBeginState();
    void StartResultEndState();

private:
    rt::Routine EnuShowChildren();
};
