#pragma once
// The stage name on the result screen ("Lv 1-7"): fades and drops in, and gets its shadow once
// it is fully shown.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIResultStageCurrNameText : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;

    rt::Text* text = nullptr;  // on the same node; its drop shadow is the name's shadow
    glm::vec4 color{1.0f};

    // From the result panel's Create: takes the text and its colour, and hides.
    void Create();
    // Names the stage just played.
    void Show();
    void Hide();

private:
    void ApplyAlpha(float alpha);
};
