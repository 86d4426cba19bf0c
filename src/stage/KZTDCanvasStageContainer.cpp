/*
 * Fills in the stage display from a stage's rules and keeps its count of finished cycles up to
 * date. Create leaves the node inactive, and StartPlayBeginState switches it on. A missing text is
 * reported once by Create and skipped afterwards.
 */
#include "stage/KZTDCanvasStageContainer.h"

#include <charconv>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "stage/KZStageConditionData.h"

namespace {
void SetNumber(rt::Text* text, int value) {
    if (text == nullptr) return;
    char buffer[16];
    // The error code is not looked at, because a 32-bit int takes at most 11 characters, sign
    // included, and the buffer holds 16.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void SetOX(rt::Text* text, bool allowed) {
    if (text != nullptr) text->SetText(allowed ? "O" : "X");
}
}  // namespace

void KZTDCanvasStageContainer::Create() {
    const struct {
        const rt::Text* text;
        const char* field;
    } fields[] = {{targetCycleCountText, "targetCycleCountText"},
                  {currCycleCountText, "currCycleCountText"},
                  {accelOXText, "accelOXText"},
                  {brakeOXText, "brakeOXText"}};
    for (const auto& field : fields)
        if (field.text == nullptr)
            rt::Log::Error(GetNode()->Path() + ": KZTDCanvasStageContainer field \"" + field.field +
                           "\" names no Text in the scene; that stage rule is not shown");
    GetNode()->SetActive(false);
}

void KZTDCanvasStageContainer::SetCurrCycle(int cycle) {
    SetNumber(currCycleCountText, cycle);
}

void KZTDCanvasStageContainer::StartPlayBeginState(const KZStageConditionData& condition) {
    GetNode()->SetActive(true);
    // The text still holds the count of the run before, so it goes back to 0 here; SetCurrCycle
    // raises it later.
    SetNumber(currCycleCountText, 0);
    SetNumber(targetCycleCountText, condition.cycle);
    SetOX(accelOXText, condition.canAccel);
    SetOX(brakeOXText, condition.canBrake);
}
