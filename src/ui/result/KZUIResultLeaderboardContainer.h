#pragma once
// The result screen's weekly top four (a lure): the week's title bar, four rows and the button
// that opens the whole leaderboard. It pops in from double size.
#include <array>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIResultLeaderboardItem;
class KZUIResultLeaderboardTitleBar;

class KZUIResultLeaderboardContainer : public rt::Behaviour,
                                       public rt::Singleton<KZUIResultLeaderboardContainer> {
public:
    static constexpr int ItemCount = 4;
    static constexpr float ShowDuration = 0.3f;

    // The rows "Item 0" to "Item 3" (children of "Items", or of the container itself).
    std::array<KZUIResultLeaderboardItem*, ItemCount> arrLeaderboardItem{};
    // Set in the scene.
    KZUIResultLeaderboardTitleBar* titleBar = nullptr;

    void Create();
    void Show();
    void Hide();
    void UpdateItemData();
};
