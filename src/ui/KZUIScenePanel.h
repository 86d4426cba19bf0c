#pragma once
// Base of every full-screen screen. A panel is created inactive; Show activates it, puts it on
// the container's panel stack and fades it in; Hide fades it out (optionally taking it off the
// stack) and deactivates it at the end. Each Show and Hide first cancels every tween on the
// panel's object, so the last call wins and a cancelled fade never completes.
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
}  // namespace rt

class KZUIScenePanel : public rt::Behaviour {
public:
    static constexpr float FadeDuration = 0.3f;

    // The panel's group opacity; its alpha is the fade value.
    rt::CanvasGroup* canvasGroup = nullptr;
    // Fades run on unscaled time, so screens fade while play is paused.
    bool ignoreTimeScale = true;

    // Overrides of Create run the base first; overrides of Show and Hide run the base first and
    // then add their own work.
    virtual void Create();
    virtual void Show();
    virtual void OnFinishShow() {}
    virtual void Hide(bool removeShownScenePanelStack);
    virtual void OnFinishHide() {}

    // True from the start of Show until the start of Hide.
    bool IsShown() const { return isShown; }

protected:
    // For a screen laid out for a 16:9 phone's canvas that would run off a narrower one (a view
    // taller than 16:9): on such a canvas the panel keeps that phone's canvas, the way the top
    // bar does (KZUINaviContainer): its rectangle is made as wide as the phone's and scaled down
    // about the middle of the view, so the whole screen looks as on the phone, a little smaller,
    // with room above and below. The covers stretched over the whole panel (its dim or white
    // background) grow back to the view's height. Call once from Create.
    void FitToNarrowCanvas();

    bool isShown = false;

private:
    void SetFadeAlpha(float alpha);
    // Takes the screen blocker down if this panel's fade-in put it up and has not yet.
    void ReleaseBlocker();
    bool holdsBlocker = false;
};
