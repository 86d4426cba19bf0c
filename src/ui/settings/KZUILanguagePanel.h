#pragma once
// The language screen: one toggle per language. It has no Show or Hide of its own: the back
// button the settings screen asked for stays, and going back returns to the settings.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

class KZUILanguageScrollView;

class KZUILanguagePanel : public KZUIScenePanel, public rt::Singleton<KZUILanguagePanel> {
public:
    KZUILanguageScrollView* scrollView = nullptr;
    void Create() override;
};
