/*
 * Creates the buttons of the stage grid and gives each a look for the level being shown. Create
 * sizes the cells from the screen's shape and instantiates the prefab up to the largest stage
 * count; Show reuses those buttons for each level and hides the surplus. Both rely on index i of
 * arrItemBtn being stage i + 1. If Create gives up early, the list stays short or empty and Show
 * works on what there is.
 */
#include "stage/KZUIStageScrollView.h"

#include <algorithm>
#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/GridLayoutGroup.h"
#include "stage/KZStageManager.h"
#include "stage/KZUIStageItemBtn.h"

float KZUIStageScrollView::CellSizeForAspect(float heightOverWidth) {
    const float a = std::clamp(heightOverWidth, 4.0f / 3.0f, 2.0f);
    // Linear between the two clamped ends: a 9:16 screen has 16/9, two thirds of the way from 4/3
    // to 2, so the cell is 280 - 80 * 2/3, about 226.7 units.
    return WideCellSize + (TallCellSize - WideCellSize) * (a - 4.0f / 3.0f) / (2.0f / 3.0f);
}

void KZUIStageScrollView::Create() {
    rt::Node* content = GetNode()->Find("Viewport/Content");
    rt::GridLayoutGroup* grid = content != nullptr ? content->GetComponent<rt::GridLayoutGroup>() : nullptr;
    if (grid == nullptr) {
        rt::Log::Error(
            GetNode()->Path() +
            ": the stage grid needs \"Viewport/Content\" with a GridLayoutGroup; no stages are shown");
        return;
    }
    const rt::Screen& screen = rt::Screen::Current();
    const float aspect = screen.width > 0
                             ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                             : 16.0f / 9.0f;
    const float cell = CellSizeForAspect(aspect);
    grid->cellSize = glm::vec2(cell);
    grid->spacing = glm::vec2(cell * SpacingRatio);

    rt::SceneLoader* loader = rt::SceneLoader::Current();
    const KZStageManager* stages = KZStageManager::Instance();
    if (loader == nullptr || stages == nullptr) {
        rt::Log::Error("KZUIStageScrollView.Create: no scene loader or stage manager; no stage buttons");
        return;
    }
    for (int i = 0; i < stages->maxStageCount(); ++i) {
        rt::Node* node = loader->Instantiate(ItemBtnPrefPath, content);
        KZUIStageItemBtn* button = node != nullptr ? node->GetComponent<KZUIStageItemBtn>() : nullptr;
        if (button == nullptr) {
            rt::Log::Error(std::string("KZUIStageScrollView.Create: \"") + ItemBtnPrefPath +
                           "\" gave no KZUIStageItemBtn; the grid stops at " + std::to_string(i) + " stages");
            if (node != nullptr) node->Destroy();
            // Stops instead of going on, because a gap would shift the later buttons away from
            // their stage's index.
            break;
        }
        node->SetName("Stage Item Btn " + std::to_string(i + 1));
        button->Create(i + 1);
        arrItemBtn.push_back(button);
    }
    grid->Layout();
}

void KZUIStageScrollView::Show(int level) {
    KZStageManager* stages = KZStageManager::Instance();
    KZDataManager* data = KZDataManager::Instance();
    const int total = stages != nullptr ? stages->GetTotalStageCount(level) : 0;
    // With 16 readable stages and 5 cleared, 1 to 5 show clear, 6 playable and 7 to 16 locked;
    // with all 16 cleared, none shows playable.
    const int cleared = data != nullptr ? std::min(data->GetClearStageNum(level), total) : 0;
    for (size_t i = 0; i < arrItemBtn.size(); ++i) {
        KZUIStageItemBtn* button = arrItemBtn[i];
        const int stage = static_cast<int>(i) + 1;
        // Buttons are reused, and a reason left from an earlier showing would open the dialog on a
        // stage that is merely locked.
        button->unplayableReason.clear();
        // Without a stage manager total is 0, so each button ends here and stages is not
        // dereferenced below.
        if (stage > total) {
            button->Hide();
            continue;
        }
        // A stage whose files do not read shows locked, whatever its place.
        if (!stages->IsStagePlayable(level, stage, &button->unplayableReason)) {
            button->ShowLock();
        } else if (stage <= cleared) {
            button->ShowClear();
        } else if (stage == cleared + 1) {
            button->ShowPlayable();
        } else {
            button->ShowLock();
        }
    }
}
