#pragma once
// The rank display of the navigation bar: the player's all-time rank, and after a change an
// arrow (up or down) with the number of places, in green or red.
#include <climits>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
class UiImage;
}  // namespace rt
class KZUIText;

class KZUINaviRankContainer : public rt::Behaviour {
public:
    static constexpr int MaxAddRank = 999;
    // The highest rank shown as such; anything else (no rank) shows as NoRank.
    static constexpr int MaxShownRank = 999998;
    static constexpr int NoRank = 999999;
    static constexpr float RankColorAniSeconds = 1.0f;

    rt::Text* titleText = nullptr;        // child "Title"
    KZUIText* currRankText = nullptr;     // child "Curr Rank"
    rt::Text* addRankText = nullptr;      // child "Add Rank Text"
    rt::UiImage* addRankArrow = nullptr;  // child "Add Rank Arrow"
    glm::vec3 vec3AddRankArrowScale{1.0f};

    glm::vec4 rankDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 rankLoadingColor{1.0f, 1.0f, 1.0f, 0.5f};
    glm::vec4 rankUpColor{0.0f, 1.0f, 0.0f, 0.5f};
    glm::vec4 rankDownColor{0.8f, 0.0f, 0.1f, 0.5f};

    // The rank shown last; the smallest int until something has been shown.
    int lastRank = INT_MIN;
    // The rank last handed to SetRank, as it came (the shown one is capped).
    int requestedRank = INT_MIN;

    void Create();
    void SetRank(int newRank);
    void SetColor(const glm::vec4& color);

    // The rank the display shows for a leaderboard rank.
    static int ShownRank(int rank) { return rank >= 1 && rank <= MaxShownRank ? rank : NoRank; }
};
