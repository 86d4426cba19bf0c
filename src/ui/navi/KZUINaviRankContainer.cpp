/*
 * Shows a rank and, when it changes, how far and which way it moved. Create finds the parts, hides
 * the arrow and the places text, then passes the stored rank to SetRank, which compares the capped
 * rank with the one shown before. A missing part is logged in Create and skipped from then on.
 */
#include "ui/navi/KZUINaviRankContainer.h"

#include <cstdlib>
#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIText.h"

namespace {
template <class T>
T* FindPart(rt::Node* parent, const char* name) {
    rt::Node* child = parent->Find(name);
    T* part = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (part == nullptr)
        rt::Log::Error(parent->Path() + ": the rank display has no usable child \"" + name + "\"");
    return part;
}
}  // namespace

void KZUINaviRankContainer::Create() {
    rt::Node* node = GetNode();
    titleText = FindPart<rt::Text>(node, "Title");
    currRankText = FindPart<KZUIText>(node, "Curr Rank");
    addRankText = FindPart<rt::Text>(node, "Add Rank Text");
    addRankArrow = FindPart<rt::UiImage>(node, "Add Rank Arrow");
    if (addRankArrow != nullptr) {
        // Kept so that SetRank can set y for the direction and leave x and z as the scene has
        // them.
        vec3AddRankArrowScale = addRankArrow->GetNode()->LocalScale();
        addRankArrow->SetEnabled(false);
    }
    if (addRankText != nullptr) addRankText->SetEnabled(false);
    const KZDataManager* data = KZDataManager::Instance();
    // lastRank is still INT_MIN at the first call, so the number appears without an arrow or a
    // count of places.
    SetRank(data != nullptr ? data->leaderboardLocalUserDataAllTime.rank : 0);
}

void KZUINaviRankContainer::SetRank(int newRank) {
    requestedRank = newRank;
    const int shown = ShownRank(newRank);
    // Ranks outside the range all map to NoRank, so going from 0 to 1000000 changes nothing on
    // screen.
    if (shown == lastRank) return;
    const int previous = lastRank;
    lastRank = shown;
    if (currRankText != nullptr) currRankText->SetValue(shown);
    // The change is worked out on the shown ranks: losing the rank altogether (a rank of 0 when
    // the saved data were cleared) is a fall to the bottom, not a climb past the first place.
    if (previous < 1 || shown == previous) return;

    if (addRankArrow != nullptr) addRankArrow->SetEnabled(true);
    const long long places = std::llabs(static_cast<long long>(shown) - previous);
    if (addRankText != nullptr) {
        addRankText->SetEnabled(true);
        // A move of 999 places reads "999", one of 1000 or more reads "999+".
        addRankText->SetText(places >= 1000 ? std::to_string(MaxAddRank) + "+" : std::to_string(places));
    }
    // A smaller number is a better rank: 120 to 100 gives an upright arrow in rankUpColor, 100 to
    // 120 a flipped one in rankDownColor.
    const bool improved = shown < previous;
    const glm::vec4& changeColor = improved ? rankUpColor : rankDownColor;
    if (currRankText != nullptr)
        currRankText->AniColor(rankDefaultColor, changeColor, rankDefaultColor, RankColorAniSeconds,
                               rt::Ease::Linear);
    glm::vec3 arrowScale = vec3AddRankArrowScale;
    arrowScale.y = improved ? 1.0f : -1.0f;
    if (addRankArrow != nullptr) {
        addRankArrow->color = changeColor;
        addRankArrow->GetNode()->SetLocalScale(arrowScale);
    }
    if (addRankText != nullptr) addRankText->color = changeColor;
}

// The arrow is not tinted here and keeps the colour of the last change.
void KZUINaviRankContainer::SetColor(const glm::vec4& color) {
    if (currRankText != nullptr) currRankText->SetColor(color);
    if (addRankText != nullptr) addRankText->color = color;
    if (titleText != nullptr) titleText->color = color;
}
