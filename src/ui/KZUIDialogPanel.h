#pragma once
// A message box over the screens: a title, a message and a close button.
#include <string_view>

#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIDialogPanel : public KZUIScenePanel, public rt::Singleton<KZUIDialogPanel> {
public:
    rt::Text* titleText = nullptr;
    rt::Text* messageText = nullptr;

    void Create() override;
    using KZUIScenePanel::Show;
    void Show(std::string_view title, std::string_view message);
    void Hide(bool removeShownScenePanelStack) override;
    // The close button.
    void OnClickClose();
};
