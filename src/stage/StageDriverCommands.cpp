/*
 * Registers getters that report the stage screens and the current run as JSON. The grid and
 * preview answers are read back from the live widgets instead of being worked out again from the
 * stage data; the other two come from KZGameManager. Singletons are looked up at each query, so
 * the getters can be registered before the screens exist.
 */
#include "stage/StageDriverCommands.h"

#include <string>

#include "flow/KZGameManager.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "stage/KZUIStageItemBtn.h"
#include "stage/KZUIStagePanel.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "stage/KZUIStageScrollView.h"

namespace {
std::string TextOf(const rt::Text* text) {
    return text != nullptr ? text->text : std::string();
}

const char* LookOf(const KZUIStageItemBtn* button) {
    // The order matters: hiding a button leaves its child nodes as they were, so the lock and the
    // icon count only on an active one. What remains, neither lock nor icon, is the look set by
    // ShowClear.
    if (!button->GetNode()->ActiveSelf()) return "hidden";
    if (button->IsLocked()) return "locked";
    if (button->playIconObj != nullptr && button->playIconObj->ActiveSelf()) return "playable";
    return "clear";
}
}  // namespace

void AddStageDriverCommands(rt::Driver& driver) {
    driver.AddGetter("stages", [] {
        // Made an array explicitly, so that a missing panel gives [] and not null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        const KZUIStagePanel* panel = KZUIStagePanel::Instance();
        if (panel == nullptr || panel->scrollView == nullptr) return list;
        for (const KZUIStageItemBtn* button : panel->scrollView->arrItemBtn)
            list.push_back({{"stage", button->stageNum}, {"look", LookOf(button)}});
        return list;
    });
    driver.AddGetter("preview", [] {
        const KZUIStagePreviewPanel* preview = KZUIStagePreviewPanel::Instance();
        if (preview == nullptr) return nlohmann::ordered_json();
        const bool bothDir = preview->arrowDirImg != nullptr && preview->arrowDirImg->sprite.texture ==
                                                                    preview->arrowBothDirectionSprite.texture;
        return nlohmann::ordered_json{{"title", TextOf(preview->titleText)},
                                      {"bothDir", bothDir},
                                      {"cycle", TextOf(preview->roadTrotCountText)},
                                      {"accel", TextOf(preview->accelOXText)},
                                      {"brake", TextOf(preview->brakeOXText)}};
    });
    driver.AddGetter("stage", [] {
        const KZGameManager* game = KZGameManager::Instance();
        if (game == nullptr || game->IsInfinity()) return nlohmann::ordered_json();
        // Uses the current stage, not the next one, so merely choosing a stage in the grid does
        // not change the answer.
        return nlohmann::ordered_json(std::to_string(game->currStageLevel) + "-" +
                                      std::to_string(game->currStageNum));
    });
    driver.AddGetter("stageClear", [] {
        const KZGameManager* game = KZGameManager::Instance();
        return nlohmann::ordered_json(game != nullptr && game->isStageClear);
    });
}
