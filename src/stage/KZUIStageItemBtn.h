#pragma once
// One stage of the stage grid: its number, and how it stands. A cleared stage shows its number
// on the accent colour; the next stage to play shows its number and a play icon; a locked one
// shows a lock. A tap on a locked stage only gives the warning click; a stage whose files cannot
// be read shows locked too and says so when tapped. Any other tap chooses the stage and opens
// its preview.
#include <string>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
class UiImage;
class Node;
}  // namespace rt

class KZUIStageItemBtn : public rt::Behaviour {
public:
    int stageNum = 0;
    rt::Text* stageNumText = nullptr;  // child "Stage Num"
    rt::Node* playIconObj = nullptr;   // child "Play Icon"
    rt::Node* lockObj = nullptr;       // child "Lock"
    rt::UiImage* bgImg = nullptr;      // the button's own picture
    // Why the stage cannot be played (its files do not read); empty for a sound stage.
    std::string unplayableReason;

    void Create(int _stageNum);
    void ShowClear();
    void ShowPlayable();
    void ShowLock();
    void Show();
    void Hide();
    void OnClick();

    bool IsLocked() const;

private:
    void SetLook(bool showNumber, bool showPlayIcon, bool showLock);
};
