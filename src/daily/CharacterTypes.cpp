/*
 * Enters the character screens' classes in the type registry, each under a string equal to its
 * class name. Buttons and the tab also bind a click handler, and panels and contents that extend
 * another class name that base.
 */
#include "daily/CharacterTypes.h"

#include "daily/KZUICharacterBuyConfirmContentContainer.h"
#include "daily/KZUICharacterBuyConfirmPanel.h"
#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "daily/KZUICharacterCardContent.h"
#include "daily/KZUICharacterCardPanel.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "daily/KZUICharacterTab.h"
#include "daily/KZUICharacterUnlockShareContentContainer.h"
#include "daily/KZUICharacterUnlockShareFBBtn.h"
#include "daily/KZUICharacterUnlockSharePanel.h"
#include "daily/KZUICharacterUnlockShareSheetBtn.h"
#include "daily/KZUICharacterUnlockShareTWBtn.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/KZUIScenePanel.h"

// The strings are independent of the C++ names: renaming a class or a method here does not change
// the name it is registered under.
void RegisterCharacterTypes(rt::TypeRegistry& registry) {
    // KZUIScenePanel is only named as a base; this function does not register it.
    registry.Register<KZUICharacterPanel>("KZUICharacterPanel").Inherit<KZUIScenePanel>();
    registry.Register<KZUICharacterScrollView>("KZUICharacterScrollView");
    // The handler is bound as a member pointer under the text "OnClick", the same text for every
    // clickable class here.
    registry.Register<KZUICharacterItemBtn>("KZUICharacterItemBtn")
        .Handler("OnClick", &KZUICharacterItemBtn::OnClick);
    registry.Register<KZUICharacterTab>("KZUICharacterTab").Handler("OnClick", &KZUICharacterTab::OnClick);
    // Also the base of the buy confirm and unlock share panels below, which reach KZUIScenePanel
    // through it.
    registry.Register<KZUICharacterCardPanel>("KZUICharacterCardPanel").Inherit<KZUIScenePanel>();
    // Plays the same part for the two content containers below.
    registry.Register<KZUICharacterCardContent>("KZUICharacterCardContent");
    registry.Register<KZUICharacterBuyConfirmPanel>("KZUICharacterBuyConfirmPanel")
        .Inherit<KZUICharacterCardPanel>();
    registry.Register<KZUICharacterBuyConfirmContentContainer>("KZUICharacterBuyConfirmContentContainer")
        .Inherit<KZUICharacterCardContent>();
    registry.Register<KZUICharacterBuyConfirmYesBtn>("KZUICharacterBuyConfirmYesBtn")
        .Handler("OnClick", &KZUICharacterBuyConfirmYesBtn::OnClick);
    registry.Register<KZUICharacterUnlockSharePanel>("KZUICharacterUnlockSharePanel")
        .Inherit<KZUICharacterCardPanel>();
    registry.Register<KZUICharacterUnlockShareContentContainer>("KZUICharacterUnlockShareContentContainer")
        .Inherit<KZUICharacterCardContent>();
    // The three share buttons are separate classes, each with its own OnClick, so one can change
    // without touching the others.
    registry.Register<KZUICharacterUnlockShareTWBtn>("KZUICharacterUnlockShareTWBtn")
        .Handler("OnClick", &KZUICharacterUnlockShareTWBtn::OnClick);
    registry.Register<KZUICharacterUnlockShareFBBtn>("KZUICharacterUnlockShareFBBtn")
        .Handler("OnClick", &KZUICharacterUnlockShareFBBtn::OnClick);
    registry.Register<KZUICharacterUnlockShareSheetBtn>("KZUICharacterUnlockShareSheetBtn")
        .Handler("OnClick", &KZUICharacterUnlockShareSheetBtn::OnClick);
}
