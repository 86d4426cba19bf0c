/*
 * Shows one achievement's progress as a bar, a text and a check mark. Create finds the three
 * children and resets them through SetProgress, which skips a part that was not found.
 */
#include "services/KZUIAchievementRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void KZUIAchievementRow::Create() {
    rt::Node* node = GetNode();
    if (rt::Node* fill = node->Find("Bar/Fill")) barFillImg = fill->GetComponent<rt::UiImage>();
    if (rt::Node* percent = node->Find("Percent")) percentText = percent->GetComponent<rt::Text>();
    doneObj = node->Find("Done");
    if (barFillImg == nullptr || percentText == nullptr || doneObj == nullptr)
        rt::Log::Error(node->Path() + ": the achievement row needs \"Bar/Fill\", \"Percent\" and \"Done\"");
    SetProgress(0.0, false);
}

std::string KZUIAchievementRow::PercentText(double percent) {
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // Rounding to tenths first decides the format: 7.46 becomes 75 tenths and prints "7.5%", while
    // 99.96 becomes 1000 tenths and prints "100%", not "100.0%".
    const double tenths = std::round(clamped * 10.0);
    char text[16];
    if (std::fmod(tenths, 10.0) == 0.0)
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(tenths / 10.0));
    else
        std::snprintf(text, sizeof text, "%.1f%%", tenths / 10.0);
    return text;
}

void KZUIAchievementRow::SetProgress(double percent, bool completed) {
    // Completion overrides the reported percentage. The reverse does not hold: 100 without the
    // completed flag fills the bar but leaves the check mark off.
    shownPercent = completed ? 100.0 : std::clamp(percent, 0.0, 100.0);
    if (barFillImg != nullptr) barFillImg->fillAmount = static_cast<float>(shownPercent / 100.0);
    if (percentText != nullptr) percentText->SetText(PercentText(shownPercent));
    if (doneObj != nullptr) doneObj->SetActive(completed);
}
