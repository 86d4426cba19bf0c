#pragma once
// One row of the leaderboard screen: rank, name and score on a rounded card; the player's own
// row in the accent colour.
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/services/GameServicePlatform.h"

namespace rt {
class Text;
class UiImage;
}  // namespace rt

class KZUILeaderboardRow : public rt::Behaviour {
public:
    // Children "Bg", "Rank", "Name" and "Score", found at Create.
    rt::UiImage* bgImg = nullptr;
    rt::Text* rankText = nullptr;
    rt::Text* nameText = nullptr;
    rt::Text* scoreText = nullptr;

    glm::vec4 rowColor{0.925f, 0.933f, 0.965f, 1.0f};
    glm::vec4 ownRowColor{0.988f, 0.075f, 0.408f, 1.0f};
    glm::vec4 textColor{0.173f, 0.188f, 0.329f, 1.0f};
    glm::vec4 ownTextColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Create();
    void SetScore(const rt::GameServiceScore& score, bool isOwn);

    // The texts a row shows for a score: "12", "Sunny Otter 42", "12,345".
    static std::string RankText(int64_t rank);
    static std::string ScoreText(int64_t value);
};
