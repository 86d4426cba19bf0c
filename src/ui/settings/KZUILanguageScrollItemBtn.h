#pragma once
// One language of the language screen: a toggle whose object name is the language's name as the
// localisation knows it. On, it makes that language the current one and shows itself in the
// accent colour; the toggles are one group, so exactly one is on, and each follows the current
// language however it changes.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/services/Localization.h"

namespace rt {
class Text;
class Toggle;
class UiImage;
}  // namespace rt

class KZUILanguageScrollItemBtn : public rt::Behaviour, public rt::Localization::Listener {
public:
    static constexpr glm::vec4 onColor{252.0f / 255.0f, 19.0f / 255.0f, 104.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 offColor{0.75f, 0.75f, 0.75f, 1.0f};

    rt::UiImage* img = nullptr;     // child "Bg"
    rt::Text* labelText = nullptr;  // child "Label"
    rt::Toggle* toggle = nullptr;

    ~KZUILanguageScrollItemBtn() override;
    void OnLoaded() override;
    // The current language changed elsewhere (the remembered one restored at start-up, another
    // item chosen): light up exactly when it is this one.
    void OnLanguageChanged() override;
    // The toggle's change handler.
    void OnValueChanged();
    void OnValueChanged(bool isOn);
};
