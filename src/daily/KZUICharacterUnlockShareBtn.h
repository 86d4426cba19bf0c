#pragma once
// What the three share buttons of the share offer have in common: the share content (the
// unlock text, the game's web link and a picture of the screen), the share itself and the
// "Share" event when the composer or sheet closes, whatever its result. A button whose service
// this device lacks shows its cover "Fg" (the platform is asked once, at Create) and answers a
// tap with nothing but the warning click.
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/ShareService.h"

namespace rt {
class Node;
}  // namespace rt

class KZUICharacterUnlockShareBtn : public rt::Behaviour {
public:
    rt::Node* fgGameObj = nullptr;  // child "Fg" (the social buttons)

    virtual void Create();
    virtual void OnClick();
    void Share();
    void FinishedSharing(rt::ShareResult result);
    bool IsCovered() const;

    // The share's target and its name in the "Share" event.
    virtual rt::ShareTarget Target() const = 0;
    virtual const char* ShareTypeName() const = 0;

    static rt::ShareContent MakeContent();

private:
    // The picture is taken at the end of the frame, once the screen is drawn.
    rt::Routine EnuShare();
    bool isSharing = false;
};
