#pragma once
// The navigation bar's back button: closes the top screen and shows the one below.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZUINaviBackBtn : public rt::Behaviour {
public:
    rt::UiImage* iconImg = nullptr;  // child "Icon"

    // From the bar's Create: takes the icon.
    void Create();
    void OnClick();
    void SetColor(const glm::vec4& color);
};
