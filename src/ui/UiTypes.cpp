/*
 * Fills a type registry with the names by which scene files refer to the UI classes: each chain
 * ties a class name to its C++ type, then field names to member pointers and handler names to
 * methods. It creates no UI objects and keeps no state of its own; its results all go into the
 * registry passed in. KZUIScenePanel is entered first because panels further down inherit its
 * entry. The same registry is handed on to the settings and shop registrations at the end.
 */
#include "ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIBurstEffect.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIDialogPanel.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/KZUIQuitDialogPanel.h"
#include "ui/KZUIScenePanel.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/KZUIText.h"
#include "ui/navi/KZUINaviBackBtn.h"
#include "ui/navi/KZUINaviCoinAddContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"
#include "ui/result/KZUIResultBestScoreContainer.h"
#include "ui/result/KZUIResultContinueCoinBtn.h"
#include "ui/result/KZUIResultContinueContainer.h"
#include "ui/result/KZUIResultContinueTitleBar.h"
#include "ui/result/KZUIResultContinueVideoADBtn.h"
#include "ui/result/KZUIResultCurrScoreContainer.h"
#include "ui/result/KZUIResultLeaderboardBtn.h"
#include "ui/result/KZUIResultLeaderboardContainer.h"
#include "ui/result/KZUIResultLeaderboardItem.h"
#include "ui/result/KZUIResultLeaderboardTitleBar.h"
#include "ui/result/KZUIResultLureCoinFreeContainer.h"
#include "ui/result/KZUIResultLureContainer.h"
#include "ui/result/KZUIResultLureCrossPromoContainer.h"
#include "ui/result/KZUIResultLureRateContainer.h"
#include "ui/result/KZUIResultPanel.h"
#include "ui/result/KZUIResultShareBtn.h"
#include "ui/result/KZUIResultStageCurrNameText.h"
#include "ui/result/KZUIResultStageMenuContainer.h"
#include "ui/result/KZUIResultStageMenuNextBtn.h"
#include "ui/result/KZUIResultStageMenuRetryBtn.h"
#include "ui/result/KZUIResultStageStateText.h"
#include "ui/result/KZUIResultToHomeBtn.h"
#include "ui/settings/SettingsTypes.h"
#include "ui/shop/ShopTypes.h"

// The quoted names are plain text to the compiler: renaming a member breaks the build at its
// member pointer, but nothing flags a quoted name that no longer matches the scene files. Change a
// quoted name and the scenes that use it together. A new scene-set member needs its own Field
// entry here.
void RegisterUiTypes(rt::TypeRegistry& registry) {
    // Must stay ahead of each chain that calls Inherit<KZUIScenePanel>(), here and in the home
    // screen's registration. Those panels take canvasGroup and ignoreTimeScale from this entry
    // instead of listing them again.
    registry.Register<KZUIScenePanel>("KZUIScenePanel")
        .Field("canvasGroup", &KZUIScenePanel::canvasGroup)
        .Field("ignoreTimeScale", &KZUIScenePanel::ignoreTimeScale);
    // These pointers are how other code finds a screen without searching the scene: the home
    // screen's character button, for instance, reads characterPanel through
    // KZUIContainer::Instance(). If the scene leaves that one null, a tap on the button returns
    // before the click sound and nothing opens.
    registry.Register<KZUIContainer>("KZUIContainer")
        .Field("homePanel", &KZUIContainer::homePanel)
        .Field("playPanel", &KZUIContainer::playPanel)
        .Field("resultPanel", &KZUIContainer::resultPanel)
        .Field("stagePanel", &KZUIContainer::stagePanel)
        .Field("stagePreviewPanel", &KZUIContainer::stagePreviewPanel)
        .Field("naviContainer", &KZUIContainer::naviContainer)
        .Field("cloudDataLoadPanel", &KZUIContainer::cloudDataLoadPanel)
        .Field("languagePanel", &KZUIContainer::languagePanel)
        .Field("accessibilityPanel", &KZUIContainer::accessibilityPanel)
        .Field("dialogPanel", &KZUIContainer::dialogPanel)
        .Field("tutoContainer", &KZUIContainer::tutoContainer)
        .Field("characterPanel", &KZUIContainer::characterPanel)
        .Field("shopPanel", &KZUIContainer::shopPanel)
        .Field("settingsPanel", &KZUIContainer::settingsPanel)
        .Field("dailyRewardPanel", &KZUIContainer::dailyRewardPanel)
        .Field("dailyChallengePanel", &KZUIContainer::dailyChallengePanel)
        .Field("suddenRewardAdPanel", &KZUIContainer::suddenRewardAdPanel)
        .Field("quitDialogPanel", &KZUIContainer::quitDialogPanel)
        .Field("leaderboardPanel", &KZUIContainer::leaderboardPanel)
        .Field("achievementPanel", &KZUIContainer::achievementPanel);
    // The home screen's achievements button reaches this object through Instance(), not through a
    // scene field, and passes the colour to Show, so no colour is registered here.
    registry.Register<KZUIScreenBlockBtn>("KZUIScreenBlockBtn").Field("image", &KZUIScreenBlockBtn::image);
    // All seven numbers are set per scene object, so one class can serve highlights of different
    // speed, strength and size. The badges of the home screen's daily buttons hold pointers to
    // this type and start it with Show.
    registry.Register<KZUIFocusEffectBg>("KZUIFocusEffectBg")
        .Field("rotateDuration", &KZUIFocusEffectBg::rotateDuration)
        .Field("rotateAlphaDuration", &KZUIFocusEffectBg::rotateAlphaDuration)
        .Field("minRotateAlpha", &KZUIFocusEffectBg::minRotateAlpha)
        .Field("maxRotateAlpha", &KZUIFocusEffectBg::maxRotateAlpha)
        .Field("scaleDuration", &KZUIFocusEffectBg::scaleDuration)
        .Field("scaleSizeMin", &KZUIFocusEffectBg::scaleSizeMin)
        .Field("scaleSizeMax", &KZUIFocusEffectBg::scaleSizeMax);
    // The sprite, count, size, distance and duration are scene data, so a burst can be retuned in
    // its scene without a rebuild.
    registry.Register<KZUIBurstEffect>("KZUIBurstEffect")
        .Field("pieceSprite", &KZUIBurstEffect::pieceSprite)
        .Field("pieceCount", &KZUIBurstEffect::pieceCount)
        .Field("pieceSize", &KZUIBurstEffect::pieceSize)
        .Field("distance", &KZUIBurstEffect::distance)
        .Field("durationSeconds", &KZUIBurstEffect::durationSeconds);
    // The text pointer is the one scene-set field. The colour, full alpha and font size are taken
    // from that text element at start, so entries for them would compete with what the text itself
    // says.
    registry.Register<KZUIText>("KZUIText").Field("text", &KZUIText::text);
    // With the inherited entry a dialog has four scene-set fields: canvasGroup and ignoreTimeScale
    // from KZUIScenePanel, then titleText and messageText from here.
    registry.Register<KZUIDialogPanel>("KZUIDialogPanel")
        .Inherit<KZUIScenePanel>()
        .Field("titleText", &KZUIDialogPanel::titleText)
        .Field("messageText", &KZUIDialogPanel::messageText)
        .Handler("OnClickClose", &KZUIDialogPanel::OnClickClose);
    // Adds no fields of its own, just the two answers; its canvasGroup and ignoreTimeScale come
    // through Inherit.
    registry.Register<KZUIQuitDialogPanel>("KZUIQuitDialogPanel")
        .Inherit<KZUIScenePanel>()
        .Handler("OnClickQuit", &KZUIQuitDialogPanel::OnClickQuit)
        .Handler("OnClickCancel", &KZUIQuitDialogPanel::OnClickCancel);

    // Two widget colours, one bright and one dark, kept in the scene so that the bar's look can
    // change without touching code.
    registry.Register<KZUINaviContainer>("KZUINaviContainer")
        .Field("brightWidgetColor", &KZUINaviContainer::brightWidgetColor)
        .Field("darkWidgetColor", &KZUINaviContainer::darkWidgetColor);
    // An entry with no fields or handlers still has a job: it makes the class name known to the
    // registry, so a scene object can carry this class. Don't drop such lines as empty.
    registry.Register<KZUINaviCoinContainer>("KZUINaviCoinContainer");
    registry.Register<KZUINaviCoinAddContainer>("KZUINaviCoinAddContainer");
    // Many buttons use the same handler name, OnClick. The names don't clash, because each is tied
    // to the class of its own chain.
    registry.Register<KZUINaviShopBtn>("KZUINaviShopBtn").Handler("OnClick", &KZUINaviShopBtn::OnClick);
    registry.Register<KZUINaviBackBtn>("KZUINaviBackBtn").Handler("OnClick", &KZUINaviBackBtn::OnClick);
    // Four separate colours, for the default, loading, up and down cases of the rank; each is
    // looked up by its own name, so their order here doesn't matter.
    registry.Register<KZUINaviRankContainer>("KZUINaviRankContainer")
        .Field("rankDefaultColor", &KZUINaviRankContainer::rankDefaultColor)
        .Field("rankLoadingColor", &KZUINaviRankContainer::rankLoadingColor)
        .Field("rankUpColor", &KZUINaviRankContainer::rankUpColor)
        .Field("rankDownColor", &KZUINaviRankContainer::rankDownColor);

    // The result screen.
    registry.Register<KZUIResultPanel>("KZUIResultPanel")
        .Inherit<KZUIScenePanel>()
        .Field("bestScoreContainer", &KZUIResultPanel::bestScoreContainer)
        .Field("currScoreContainer", &KZUIResultPanel::currScoreContainer)
        .Field("continueContainer", &KZUIResultPanel::continueContainer)
        .Field("stageClearText", &KZUIResultPanel::stageClearText)
        .Field("stageFailText", &KZUIResultPanel::stageFailText)
        .Field("stageCurrNameText", &KZUIResultPanel::stageCurrNameText)
        .Field("lureContainer", &KZUIResultPanel::lureContainer)
        .Field("stageMenuContainer", &KZUIResultPanel::stageMenuContainer)
        .Field("smallShareBtn", &KZUIResultPanel::smallShareBtn);
    // This container and the current score's container each register a stretchedAnchorMaxX.
    // Neither inherits from the other's entry, so the two values are set apart and changing one
    // leaves the other alone.
    registry.Register<KZUIResultBestScoreContainer>("KZUIResultBestScoreContainer")
        .Field("stretchedAnchorMaxX", &KZUIResultBestScoreContainer::stretchedAnchorMaxX);
    // Besides its own stretchedAnchorMaxX, this container takes its emphasis image, the sprites
    // for it and the burst from the scene.
    registry.Register<KZUIResultCurrScoreContainer>("KZUIResultCurrScoreContainer")
        .Field("stretchedAnchorMaxX", &KZUIResultCurrScoreContainer::stretchedAnchorMaxX)
        .Field("emphasisImg", &KZUIResultCurrScoreContainer::emphasisImg)
        .Field("arrEmphasisSprite", &KZUIResultCurrScoreContainer::arrEmphasisSprite)
        .Field("bestBurst", &KZUIResultCurrScoreContainer::bestBurst);
    // Like the title bar below it, this is registered by name alone; the buttons that go with it
    // carry the handlers.
    registry.Register<KZUIResultContinueContainer>("KZUIResultContinueContainer");
    registry.Register<KZUIResultContinueTitleBar>("KZUIResultContinueTitleBar");
    // The coin button and the video button are separate classes with separate handlers, so a scene
    // picks the way to continue by the class it puts on the button.
    registry.Register<KZUIResultContinueCoinBtn>("KZUIResultContinueCoinBtn")
        .Handler("OnClick", &KZUIResultContinueCoinBtn::OnClick);
    registry.Register<KZUIResultContinueVideoADBtn>("KZUIResultContinueVideoADBtn")
        .Handler("OnClick", &KZUIResultContinueVideoADBtn::OnClick);
    registry.Register<KZUIResultToHomeBtn>("KZUIResultToHomeBtn")
        .Handler("OnClick", &KZUIResultToHomeBtn::OnClick);
    // Retry and next are two classes as well, each bound to its own OnClick, while the menu
    // container registered after them has no handler.
    registry.Register<KZUIResultStageMenuRetryBtn>("KZUIResultStageMenuRetryBtn")
        .Handler("OnClick", &KZUIResultStageMenuRetryBtn::OnClick);
    registry.Register<KZUIResultStageMenuNextBtn>("KZUIResultStageMenuNextBtn")
        .Handler("OnClick", &KZUIResultStageMenuNextBtn::OnClick);
    registry.Register<KZUIResultStageMenuContainer>("KZUIResultStageMenuContainer");
    // Needs both kinds of entry: the raw image is filled in from the scene, and the tap comes in
    // through the handler.
    registry.Register<KZUIResultShareBtn>("KZUIResultShareBtn")
        .Field("screenshotRawImg", &KZUIResultShareBtn::screenshotRawImg)
        .Handler("OnClick", &KZUIResultShareBtn::OnClick);
    // The colours belong to the scene object, so two texts of this class can be given different
    // sets.
    registry.Register<KZUIResultStageStateText>("KZUIResultStageStateText")
        .Field("arrTextColor", &KZUIResultStageStateText::arrTextColor);
    registry.Register<KZUIResultStageCurrNameText>("KZUIResultStageCurrNameText");
    // The result screen's offers.
    registry.Register<KZUIResultLureContainer>("KZUIResultLureContainer")
        .Field("crossPromoContainer", &KZUIResultLureContainer::crossPromoContainer)
        .Field("coinFreeContainer", &KZUIResultLureContainer::coinFreeContainer)
        .Field("rateContainer", &KZUIResultLureContainer::rateContainer)
        .Field("bigShareBtn", &KZUIResultLureContainer::bigShareBtn)
        .Field("leaderboardContainer", &KZUIResultLureContainer::leaderboardContainer);
    // The title bar is a class of its own, registered just below, and is linked to the container
    // here by a scene pointer.
    registry.Register<KZUIResultLeaderboardContainer>("KZUIResultLeaderboardContainer")
        .Field("titleBar", &KZUIResultLeaderboardContainer::titleBar);
    registry.Register<KZUIResultLeaderboardItem>("KZUIResultLeaderboardItem");
    registry.Register<KZUIResultLeaderboardTitleBar>("KZUIResultLeaderboardTitleBar");
    registry.Register<KZUIResultLeaderboardBtn>("KZUIResultLeaderboardBtn")
        .Handler("OnClick", &KZUIResultLeaderboardBtn::OnClick);
    // The handler is called OnClickGetCoin, not OnClick: a scene button must name exactly this
    // string, and the same goes for OnClickRate and OnClickDownload below.
    registry.Register<KZUIResultLureCoinFreeContainer>("KZUIResultLureCoinFreeContainer")
        .Field("coinAmountText", &KZUIResultLureCoinFreeContainer::coinAmountText)
        .Field("coinFocusEffectBg", &KZUIResultLureCoinFreeContainer::coinFocusEffectBg)
        .Field("btnFgGameObj", &KZUIResultLureCoinFreeContainer::btnFgGameObj)
        .Field("btnImg", &KZUIResultLureCoinFreeContainer::btnImg)
        .Field("btnText", &KZUIResultLureCoinFreeContainer::btnText)
        .Handler("OnClickGetCoin", &KZUIResultLureCoinFreeContainer::OnClickGetCoin);
    // The star container and the button object are separate pointers, so the scene has to fill in
    // both.
    registry.Register<KZUIResultLureRateContainer>("KZUIResultLureRateContainer")
        .Field("starContainerTrans", &KZUIResultLureRateContainer::starContainerTrans)
        .Field("rateBtnObj", &KZUIResultLureRateContainer::rateBtnObj)
        .Handler("OnClickRate", &KZUIResultLureRateContainer::OnClickRate);
    // Field names follow the members letter for letter, landscapContainerRectTrans included. Scene
    // files use the same text, so altering the spelling on one side alone would cut the link.
    registry.Register<KZUIResultLureCrossPromoContainer>("KZUIResultLureCrossPromoContainer")
        .Field("landscapeMaskRectTrans", &KZUIResultLureCrossPromoContainer::landscapeMaskRectTrans)
        .Field("landscapContainerRectTrans", &KZUIResultLureCrossPromoContainer::landscapContainerRectTrans)
        .Field("landscape_L_RawImg", &KZUIResultLureCrossPromoContainer::landscape_L_RawImg)
        .Field("landscape_R_RawImg", &KZUIResultLureCrossPromoContainer::landscape_R_RawImg)
        .Field("appIconRawImg", &KZUIResultLureCrossPromoContainer::appIconRawImg)
        .Field("appTitleLocalize", &KZUIResultLureCrossPromoContainer::appTitleLocalize)
        .Field("appDescLocalize", &KZUIResultLureCrossPromoContainer::appDescLocalize)
        .Field("downloadBtnObj", &KZUIResultLureCrossPromoContainer::downloadBtnObj)
        .Handler("OnClickDownload", &KZUIResultLureCrossPromoContainer::OnClickDownload);
    // The settings screens' button sits in the navigation bar: they come with the shared screens.
    RegisterSettingsTypes(registry);
    // The shop and the sudden offer open from the navigation bar and the home screen.
    RegisterShopTypes(registry);
}
