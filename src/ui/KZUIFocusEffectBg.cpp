/*
 * Draws attention to an icon with endless tweens on two child nodes: one turns while its image
 * pulses in opacity, the other grows and shrinks. Show activates the node, looks the children up
 * if that has not happened yet, and starts the tweens from a fixed pose; Hide stops them and
 * deactivates the node. A missing child is logged and its part of the effect left out.
 */
#include "ui/KZUIFocusEffectBg.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

void KZUIFocusEffectBg::FindChildren() {
    if (childrenFound) return;
    // Set before the search, so a missing child is reported once and not looked for again.
    childrenFound = true;
    rt::Node* node = GetNode();
    rotObj = node->Find("Rotate");
    scaleObj = node->Find("Scale");
    if (rotObj != nullptr) rotImg = rotObj->GetComponent<rt::UiImage>();
    // Keeps the image's own tint: the pulse changes only the alpha of this copy.
    if (rotImg != nullptr) rotColor = rotImg->color;
    if (rotObj == nullptr || rotImg == nullptr)
        rt::Log::Error(node->Path() + ": a focus highlight needs a child \"Rotate\" with an Image");
    if (scaleObj == nullptr) rt::Log::Error(node->Path() + ": a focus highlight needs a child \"Scale\"");
}

void KZUIFocusEffectBg::CancelChildTweens() {
    if (rotObj != nullptr) rt::Tween::CancelOwner(rotObj);
    if (scaleObj != nullptr) rt::Tween::CancelOwner(scaleObj);
}

void KZUIFocusEffectBg::Show() {
    GetNode()->SetActive(true);
    FindChildren();
    // Shown twice without a Hide, the endless tweens would pile up (and fight): start afresh.
    CancelChildTweens();
    if (rotObj != nullptr) {
        rotObj->SetLocalEulerAngles(glm::vec3(0.0f));
        rt::Node* rotate = rotObj;
        // 0 and 360 degrees are the same pose, so each restart of the loop is seamless.
        rt::Tween::Value(rotObj, 0.0f, 360.0f, rotateDuration)
            .SetLoopRestart(rt::kTweenEndless)
            .OnUpdate(
                [rotate](float degrees) { rotate->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees)); });
        rt::Tween::Value(rotObj, minRotateAlpha, maxRotateAlpha, rotateAlphaDuration)
            .SetLoopPingPong(rt::kTweenEndless)
            .OnUpdate([this](float alpha) {
                rotColor.a = alpha;
                if (rotImg != nullptr) rotImg->color = rotColor;
            });
    }
    if (scaleObj != nullptr) {
        scaleObj->SetLocalScale(glm::vec3(scaleSizeMin));
        rt::Tween::Scale(scaleObj, glm::vec3(scaleSizeMax), scaleDuration)
            .SetLoopPingPong(rt::kTweenEndless)
            .SetEase(rt::Ease::InOutQuad);
    }
}

void KZUIFocusEffectBg::Hide() {
    CancelChildTweens();
    GetNode()->SetActive(false);
}
