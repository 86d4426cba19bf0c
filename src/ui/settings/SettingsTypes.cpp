/*
 * Enters the components of the settings screens in the type registry under fixed names, with the
 * members that can be set and the methods that can be called by name. Inherit names the base type
 * of an entry. The strings are separate from the C++ identifiers, so renaming a member or method
 * in code leaves its registered name as it was, and whatever refers to that name must be kept in
 * step with the string.
 */
#include "ui/settings/SettingsTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/UiImage.h"
#include "ui/settings/KZUIAccessibilityPanel.h"
#include "ui/settings/KZUIGameServiceSignOutBtn.h"
#include "ui/settings/KZUILanguagePanel.h"
#include "ui/settings/KZUILanguageScrollItemBtn.h"
#include "ui/settings/KZUILanguageScrollView.h"
#include "ui/settings/KZUIRateUsBtn.h"
#include "ui/settings/KZUISettingAccessibilityBtn.h"
#include "ui/settings/KZUISettingLanguageBtn.h"
#include "ui/settings/KZUISettingLinkCodeBtn.h"
#include "ui/settings/KZUISettingPlayerNameBtn.h"
#include "ui/settings/KZUISettingSystemBGMBtn.h"
#include "ui/settings/KZUISettingSystemSoundFXBtn.h"
#include "ui/settings/KZUISettingsBtn.h"
#include "ui/settings/KZUISettingsPanel.h"

void RegisterSettingsTypes(rt::TypeRegistry& registry) {
    // bgImg may stay unset, as Create then looks for the child "Bg"; hasPausedPlay is run-time
    // state and has no entry.
    registry.Register<KZUISettingsPanel>("KZUISettingsPanel")
        .Inherit<KZUIScenePanel>()
        .Field("bgImg", &KZUISettingsPanel::bgImg)
        .Field("bgmBtn", &KZUISettingsPanel::bgmBtn)
        .Field("sfxBtn", &KZUISettingsPanel::sfxBtn)
        .Field("gameServiceSignOutBtnObj", &KZUISettingsPanel::gameServiceSignOutBtnObj);
    registry.Register<KZUISettingsBtn>("KZUISettingsBtn").Handler("OnClick", &KZUISettingsBtn::OnClick);
    // The shared base of the music and sound switches, entered before them. isMute has no entry,
    // since Create takes the flag as its argument.
    registry.Register<KZUISettingSystemSwitchBtn>("KZUISettingSystemSwitchBtn")
        .Field("turnOnSprite", &KZUISettingSystemSwitchBtn::turnOnSprite)
        .Field("turnOffSprite", &KZUISettingSystemSwitchBtn::turnOffSprite)
        .Field("img", &KZUISettingSystemSwitchBtn::img);
    // Only the click handler is its own; the sprites and the image are fields of the base.
    registry.Register<KZUISettingSystemBGMBtn>("KZUISettingSystemBGMBtn")
        .Inherit<KZUISettingSystemSwitchBtn>()
        .Handler("OnClick", &KZUISettingSystemBGMBtn::OnClick);
    registry.Register<KZUISettingSystemSoundFXBtn>("KZUISettingSystemSoundFXBtn")
        .Inherit<KZUISettingSystemSwitchBtn>()
        .Handler("OnClick", &KZUISettingSystemSoundFXBtn::OnClick);
    registry.Register<KZUISettingLanguageBtn>("KZUISettingLanguageBtn")
        .Handler("OnClick", &KZUISettingLanguageBtn::OnClick);
    registry.Register<KZUIGameServiceSignOutBtn>("KZUIGameServiceSignOutBtn")
        .Handler("OnClick", &KZUIGameServiceSignOutBtn::OnClick);
    // nameText has no entry because UpdateNameText finds it in the row.
    registry.Register<KZUISettingPlayerNameBtn>("KZUISettingPlayerNameBtn")
        .Handler("OnClick", &KZUISettingPlayerNameBtn::OnClick);
    // shownCode has no entry either: it is filled from the reply to a request and cleared in
    // OnEnable.
    registry.Register<KZUISettingLinkCodeBtn>("KZUISettingLinkCodeBtn")
        .Handler("OnClick", &KZUISettingLinkCodeBtn::OnClick);
    registry.Register<KZUIRateUsBtn>("KZUIRateUsBtn").Handler("OnClick", &KZUIRateUsBtn::OnClick);
    registry.Register<KZUILanguagePanel>("KZUILanguagePanel")
        .Inherit<KZUIScenePanel>()
        .Field("scrollView", &KZUILanguagePanel::scrollView);
    // Entered by name alone, so scrollRect cannot be set through this entry.
    registry.Register<KZUILanguageScrollView>("KZUILanguageScrollView");
    registry.Register<KZUISettingAccessibilityBtn>("KZUISettingAccessibilityBtn")
        .Handler("OnClick", &KZUISettingAccessibilityBtn::OnClick);
    // The handlers take no argument, so each key button has its own, which passes its action on to
    // Listen. The two sprites are the ones ShowSwitch puts on the rows.
    registry.Register<KZUIAccessibilityPanel>("KZUIAccessibilityPanel")
        .Inherit<KZUIScenePanel>()
        .Field("turnOnSprite", &KZUIAccessibilityPanel::turnOnSprite)
        .Field("turnOffSprite", &KZUIAccessibilityPanel::turnOffSprite)
        .Handler("OnClickHoldLatch", &KZUIAccessibilityPanel::OnClickHoldLatch)
        .Handler("OnClickOneSwitch", &KZUIAccessibilityPanel::OnClickOneSwitch)
        .Handler("OnClickReducedMotion", &KZUIAccessibilityPanel::OnClickReducedMotion)
        .Handler("OnClickColourSafe", &KZUIAccessibilityPanel::OnClickColourSafe)
        .Handler("OnClickPracticeSpeed", &KZUIAccessibilityPanel::OnClickPracticeSpeed)
        .Handler("OnClickTextSize", &KZUIAccessibilityPanel::OnClickTextSize)
        .Handler("OnClickKeyRun", &KZUIAccessibilityPanel::OnClickKeyRun)
        .Handler("OnClickKeyBrake", &KZUIAccessibilityPanel::OnClickKeyBrake)
        .Handler("OnClickKeyPause", &KZUIAccessibilityPanel::OnClickKeyPause)
        .Handler("OnClickKeyOneSwitch", &KZUIAccessibilityPanel::OnClickKeyOneSwitch);
    // OnValueChanged is overloaded, and its bare address would be ambiguous; the cast picks the
    // overload without an argument.
    registry.Register<KZUILanguageScrollItemBtn>("KZUILanguageScrollItemBtn")
        .Handler("OnValueChanged", static_cast<void (KZUILanguageScrollItemBtn::*)()>(
                                       &KZUILanguageScrollItemBtn::OnValueChanged));
}
