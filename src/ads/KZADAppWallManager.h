#pragma once
// The app wall: shaped like the interstitial, but no network offers one and nothing sets it up,
// so it never has an ad and ShowAd does nothing. Nothing in the game asks for one.
#include "ads/KZADFormatManager.h"
#include "platform/core/Singleton.h"

class KZADAppWallManager : public KZADFormatManager, public rt::Singleton<KZADAppWallManager> {
public:
    bool isShown = false;

    void Start() override { isShown = false; }
    void ShowAd(KZAdPlacement placement);
    void DidClose();
    void DidClick();

    const char* FormatName() const override { return "appWall"; }
    bool HasFormat(KZADFrame& adapter) override { return adapter.HasAppWall(); }

protected:
    KZADFrame* GetAdFrame(int) override { return nullptr; }
    void CreateFormat(KZADFrame& adapter) override { adapter.CreateAppWall(); }
};
