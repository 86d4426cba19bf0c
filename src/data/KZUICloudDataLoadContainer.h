#pragma once
// One card of the cloud data load panel: the copy it stands for (this device's or the
// cloud's), summed up as the date of its last change, its coins, best score, play count, level
// and the characters of each kind it owns, and the tick box the player chooses it with.
#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
class UiImage;
}  // namespace rt

class KZUICloudDataLoadContainer : public rt::Behaviour {
public:
    static constexpr glm::vec4 UnselectedColor{0.0f, 0.0f, 0.0f, 0.2f};
    static constexpr glm::vec4 SelectedColor{252.0f / 255.0f, 19.0f / 255.0f, 104.0f / 255.0f, 1.0f};

    bool isSelected = false;
    bool isLocalData = false;

    // Set in the scene.
    rt::Text* yearNumText = nullptr;
    rt::Text* monthNumText = nullptr;
    rt::Text* dayNumText = nullptr;
    rt::Text* patternCountText = nullptr;
    rt::Text* faceCountText = nullptr;
    rt::Text* flagCountText = nullptr;
    rt::Text* coinCountText = nullptr;
    // Never written: the card has no pole count.
    rt::Text* poleCountText = nullptr;
    // The progress beside the coins, so the player sees which copy went further.
    rt::Text* bestScoreText = nullptr;
    rt::Text* playCountText = nullptr;
    rt::Text* userLevelText = nullptr;
    rt::UiImage* checkImg = nullptr;

    void Create(bool _isLocalData);
    // Unticked, with the values of its copy.
    void Show();
    // The values again (the copy changed while the panel is open); the tick stays.
    void ShowValues();
    void UnSelect();
    // The tick box.
    void OnClick();

    // The calendar date of a date in ticks (year 1 for 0).
    static void DateOf(int64_t ticks, int& year, int& month, int& day);

private:
    void SetCheckColor(const glm::vec4& color);
};
