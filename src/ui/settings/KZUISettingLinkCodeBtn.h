#pragma once
// The settings screen's link button, in the name row, shown when the game plays online: it asks
// the server for a code and shows it in the row ("LINK CODE", "K7QM-2XPD"), to be given on the
// other machine (road-trot --link CODE). The row shows the name again the next time it opens.
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUISettingLinkCodeBtn : public rt::Behaviour {
public:
    std::string shownCode;  // the code the row shows; empty: none

    void OnEnable() override;
    ~KZUISettingLinkCodeBtn() override { *alive_ = false; }
    void OnClick();

private:
    rt::Text* RowText(const char* name);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
