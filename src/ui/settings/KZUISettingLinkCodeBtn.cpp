/*
 * Asks the online session for a link code and shows it in the row in place of the player's name.
 * OnClick only sends the request; the callback fills the row, and the next OnEnable puts the label
 * back.
 */
#include "ui/settings/KZUISettingLinkCodeBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/services/online/OnlineSession.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"

// Searches from the parent, as the texts are the button's neighbours; null if any step finds
// nothing.
rt::Text* KZUISettingLinkCodeBtn::RowText(const char* name) {
    rt::Node* row = GetNode()->Parent();
    rt::Node* node = row != nullptr ? row->Find(name) : nullptr;
    return node != nullptr ? node->GetComponent<rt::Text>() : nullptr;
}

void KZUISettingLinkCodeBtn::OnEnable() {
    // Only the server backend links machines.
    if (rt::OnlineSession::Current() == nullptr) {
        GetNode()->SetActive(false);
        return;
    }
    // Only the label is restored here; the Name text is rewritten by KZUISettingPlayerNameBtn when
    // it is enabled.
    if (!shownCode.empty()) {
        shownCode.clear();
        if (rt::Text* label = RowText("Label"))
            label->SetText(std::string(rt::Localization::Current().Get("Settings/PlayerName")));
    }
}

void KZUISettingLinkCodeBtn::OnClick() {
    rt::OnlineSession* session = rt::OnlineSession::Current();
    if (session == nullptr) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // The reply may come after the button is gone. The callback holds its own share of the flag,
    // which the destructor sets to false, and tests it before it uses any member.
    session->RequestLinkCode([this, alive = alive_](const std::string& code, const std::string& error) {
        if (!*alive) return;
        if (code.empty()) {
            rt::Log::Warning("online: no link code to show: " + error);
            if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
            return;
        }
        shownCode = code;
        if (rt::Text* label = RowText("Label"))
            label->SetText(std::string(rt::Localization::Current().Get("Settings/LinkCode")));
        if (rt::Text* name = RowText("Name")) name->SetText(code);
    });
}
