#pragma once
// The house ads' shared look: colours and the few helpers that build their UI nodes.
#include <glm/glm.hpp>

#include "platform/scene/Node.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace rt::simad {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.16f, 0.17f, 0.22f, 1.0f};
constexpr glm::vec4 kGrey{0.42f, 0.44f, 0.50f, 1.0f};
constexpr glm::vec4 kChip{0.10f, 0.11f, 0.15f, 0.80f};    // on a light ad
constexpr glm::vec4 kLightChip{1.0f, 1.0f, 1.0f, 0.22f};  // on the dimmed game
constexpr glm::vec4 kDim{0.05f, 0.06f, 0.10f, 0.92f};
constexpr glm::vec4 kAccent{0.988f, 0.075f, 0.408f, 1.0f};

inline RectTransform* Place(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 position, glm::vec2 size) {
    auto* rect = node->GetComponent<RectTransform>();
    if (rect == nullptr) rect = node->AddComponent<RectTransform>();
    rect->SetPlacement({anchorMin, anchorMax, pivot, position, size});
    return rect;
}

inline UiImage* Box(Node* node, glm::vec4 color, bool takesTouches) {
    auto* image = node->AddComponent<UiImage>();
    image->color = color;
    image->raycastTarget = takesTouches;
    return image;
}

// A child that fills its parent with a text of that term, following the language.
inline LocalizedText* TermLabel(Node* parent, const char* name, const char* term, int size, glm::vec4 color,
                                Alignment alignment = Alignment::MiddleCenter) {
    Node* node = parent->CreateChild(name);
    Place(node, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* text = node->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->raycastTarget = false;
    auto* localized = node->AddComponent<LocalizedText>();
    localized->SetTerm(term);
    return localized;
}

}  // namespace rt::simad
