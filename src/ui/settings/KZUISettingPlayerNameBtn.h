#pragma once
// The settings screen's name row: the player's name on the leaderboards, and a button that draws
// another friendly name for the player (kept for the profile, shown to everyone from the next
// leaderboard load on).
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUISettingPlayerNameBtn : public rt::Behaviour {
public:
    rt::Text* nameText = nullptr;  // the row's "Name", found when first shown

    void OnEnable() override;
    void OnClick();
    // Writes the service's name for the player ("-" before sign-in).
    void UpdateNameText();
};
