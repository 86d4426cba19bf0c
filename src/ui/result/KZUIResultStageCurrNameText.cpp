/*
 * Writes the level and stage from KZGameManager into a Text and animates it in with two tweens,
 * one for alpha and one for scale. Create has to run first: it finds the Text and keeps its
 * colour, whose red, green and blue each fade step reuses. Show and Hide both stop running tweens
 * before they do anything to the alpha or the active state that follows.
 */
#include "ui/result/KZUIResultStageCurrNameText.h"

#include <glm/glm.hpp>
#include <string>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void KZUIResultStageCurrNameText::Create() {
    rt::Node* node = GetNode();
    text = node->GetComponent<rt::Text>();
    if (text == nullptr) {
        rt::Log::Error(node->Path() + ": the result stage name needs a Text on its node");
    } else {
        color = text->color;
    }
    node->SetActive(false);
}

void KZUIResultStageCurrNameText::ApplyAlpha(float alpha) {
    if (text != nullptr) text->color = glm::vec4(color.r, color.g, color.b, alpha);
}

void KZUIResultStageCurrNameText::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    // A Show during an earlier fade would otherwise leave two tweens writing the same alpha.
    rt::Tween::CancelOwner(node);
    ApplyAlpha(0.0f);
    if (text != nullptr) {
        text->shadow = false;
        const KZGameManager* game = KZGameManager::Instance();
        // Without a game manager both numbers fall back to 0 and the name reads "Lv 0-0".
        const int level = game != nullptr ? game->currStageLevel : 0;
        const int stage = game != nullptr ? game->currStageNum : 0;
        text->SetText("Lv " + std::to_string(level) + "-" + std::to_string(stage));
    }
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration)
        .OnUpdate([this](float alpha) { ApplyAlpha(alpha); })
        .OnComplete([this] {
            if (text != nullptr) text->shadow = true;
        });
    // Starts half as wide again and twice as high, then shrinks to normal size in the same 0.3
    // seconds as the fade.
    node->SetLocalScale(glm::vec3(1.5f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration);
}

void KZUIResultStageCurrNameText::Hide() {
    rt::Tween::CancelOwner(GetNode());
    GetNode()->SetActive(false);
}
