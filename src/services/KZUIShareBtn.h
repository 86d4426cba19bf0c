#pragma once
// The share button of the settings screen: the platform's share sheet with a download
// invitation ("Download #RoadTrot "), the game's web page and a picture of the screen, anchored
// where the player last touched. When the sheet closes, whatever the result, the "Native" share
// is reported. One share at a time: a tap while the sheet is open starts nothing.
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/ShareService.h"

class KZUIShareBtn : public rt::Behaviour {
public:
    static constexpr const char* ShareText = "Download #RoadTrot ";
    static constexpr const char* ShareType = "Native";

    void OnClick();
    void Share();
    void FinishedSharing(rt::ShareResult result);
    bool IsSharing() const { return isSharing; }

private:
    // The picture is taken at the end of the frame, once the screen is drawn.
    rt::Routine EnuShare();
    bool isSharing = false;
};
