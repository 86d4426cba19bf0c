#pragma once
// One row of the achievement screen: its badge, title and description (texts of the scene,
// bound to their terms), a progress bar with the percentage, and a check mark once completed.
#include <string>

#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt

class KZUIAchievementRow : public rt::Behaviour {
public:
    // Children "Bar/Fill" (a filled image), "Percent" and "Done", found at Create.
    rt::UiImage* barFillImg = nullptr;
    rt::Text* percentText = nullptr;
    rt::Node* doneObj = nullptr;

    void Create();
    void SetProgress(double percent, bool completed);
    double ShownPercent() const { return shownPercent; }

    // "0%", "7.5%", "1.9%", "100%": whole numbers without a decimal, others to one decimal.
    static std::string PercentText(double percent);

private:
    double shownPercent = 0.0;
};
