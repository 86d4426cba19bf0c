#pragma once
// One row of the result screen's weekly top four: rank, name and score, or the empty row.
#include "data/KZLeaderboardUserData.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIResultLeaderboardItem : public rt::Behaviour {
public:
    // The children "Rank", "Name" and "Score", found at Create.
    rt::Text* rankText = nullptr;
    rt::Text* nameText = nullptr;
    rt::Text* scoreText = nullptr;

    void Create();
    void SetUserData(const KZLeaderboardUserData& userData);
    void SetEmpty();
};
