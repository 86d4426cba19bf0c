/*
 * Switches the play panel on and off around a run, fading its opacity group, and starts the wave
 * banner each time play begins. Both fades share fadeTweenId, so each new one cancels the one
 * before it. Create must come first, because it finds the group and the banner and leaves the node
 * inactive.
 */
#include "stage/KZTDCanvasPlayPanel.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "stage/KZTDCanvasPlayWaveInfo.h"

void KZTDCanvasPlayPanel::Create() {
    rt::Node* node = GetNode();
    if (canvasGroup == nullptr) canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() +
                       ": KZTDCanvasPlayPanel needs a CanvasGroup on its node; it will not fade");
    rt::Node* waveNode = node->Find("Wave Info");
    waveInfo = waveNode ? waveNode->GetComponent<KZTDCanvasPlayWaveInfo>() : nullptr;
    if (waveInfo != nullptr) {
        waveInfo->Create();
    } else {
        rt::Log::Error(node->Path() +
                       ": KZTDCanvasPlayPanel expects a child \"Wave Info\" with a KZTDCanvasPlayWaveInfo; "
                       "without the banner no endless wave begins");
    }
    node->SetActive(false);
}

void KZTDCanvasPlayPanel::StartPlayBeginState() {
    GetNode()->SetActive(true);
    // A fade-out still running would switch the panel off again when it ends.
    rt::Tween::Cancel(fadeTweenId);
    if (canvasGroup != nullptr) {
        canvasGroup->alpha = 0.0f;
        fadeTweenId = rt::Tween::Value(this, 0.0f, 1.0f, FadeDuration)
                          .OnUpdate([this](float alpha) { canvasGroup->alpha = alpha; })
                          .Id();
    }
    // Called with or without an opacity group, since the banner is what starts the wave when it
    // ends.
    if (waveInfo != nullptr) waveInfo->Show();
}

void KZTDCanvasPlayPanel::StartPlayEndState() {
    // A fade-in still running would write the same alpha as the fade-out.
    rt::Tween::Cancel(fadeTweenId);
    // With nothing to fade, no tween would end and switch the node off, so it is done at once.
    if (canvasGroup == nullptr) {
        GetNode()->SetActive(false);
        return;
    }
    fadeTweenId = rt::Tween::Value(this, 1.0f, 0.0f, FadeDuration)
                      .OnUpdate([this](float alpha) { canvasGroup->alpha = alpha; })
                      .OnComplete([this] { GetNode()->SetActive(false); })
                      .Id();
}

void KZTDCanvasPlayPanel::StartPlayWaveEndMode() {
    if (waveInfo != nullptr) waveInfo->Show();
}
