#pragma once
// The navigation bar's settings button: opens the settings screen over the current one.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}

class KZUISettingsBtn : public rt::Behaviour {
public:
    rt::UiImage* iconImg = nullptr;  // child "Icon"

    void Create();
    void OnClick();
    void SetColor(const glm::vec4& color);
};
