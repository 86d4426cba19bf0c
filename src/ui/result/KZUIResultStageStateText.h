#pragma once
// A stage title of the result screen (the clear title and the fail title are two of these): it
// fades and drops in, and a second later starts cycling through its colours.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIResultStageStateText : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float ColorFirstDelay = 1.0f;
    static constexpr float ColorStepSeconds = 0.8f;

    rt::Text* text = nullptr;  // on the same node
    glm::vec4 color{1.0f};
    // Set in the scene: the colours the title cycles through (entry 0 is the one it fades in with).
    std::vector<glm::vec4> arrTextColor{glm::vec4(1.0f), glm::vec4(1.0f)};

    // From the result panel's Create: takes the text and hides.
    void Create();
    void Show();
    void Hide();

private:
    rt::Routine EnuColor();
    void ApplyColor(const glm::vec4& c);
};
