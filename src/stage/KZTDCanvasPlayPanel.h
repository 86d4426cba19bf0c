#pragma once
// The part of the play HUD that is only there while playing: the wave banner and the touch hints
// fade in with it at PlayBegin and out at PlayEnd.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
}  // namespace rt
class KZTDCanvasPlayWaveInfo;

class KZTDCanvasPlayPanel : public rt::Behaviour, public rt::Singleton<KZTDCanvasPlayPanel> {
public:
    static constexpr float FadeDuration = 0.3f;

    rt::CanvasGroup* canvasGroup = nullptr;
    // The child "Wave Info".
    KZTDCanvasPlayWaveInfo* waveInfo = nullptr;

    // Takes the opacity group, sets the banner up and hides the panel.
    void Create();

    // Called by KZTDCanvas.
    void StartPlayBeginState();
    void StartPlayEndState();
    // Shows the banner of the new wave.
    void StartPlayWaveEndMode();

private:
    int fadeTweenId = 0;
};
