#pragma once
// The stage grid: one button per stage (as many as the longest level has), in a scrolling grid
// whose square cells are 280 units on a 3:4 screen and 200 on a 1:2 or taller one. Show(level)
// marks the stages of a level cleared, next or locked: stages open strictly in order, one
// beyond the highest cleared.
#include <vector>

#include "platform/scene/Behaviour.h"

class KZUIStageItemBtn;

class KZUIStageScrollView : public rt::Behaviour {
public:
    static constexpr const char* ItemBtnPrefPath = "Prefabs/UI/Stage Item Btn";
    static constexpr float WideCellSize = 280.0f;  // screens of 3:4
    static constexpr float TallCellSize = 200.0f;  // screens of 1:2 and taller
    static constexpr float SpacingRatio = 0.1f;

    std::vector<KZUIStageItemBtn*> arrItemBtn;

    void Create();
    void Show(int level);

    // The cell size for a screen of this height / width.
    static float CellSizeForAspect(float heightOverWidth);
};
