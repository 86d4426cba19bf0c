/*
 * Builds the base card, then looks up the two social buttons below it and creates each one found.
 * A missing node or component leaves that pointer null and is logged, and the other button is
 * still created.
 */
#include "daily/KZUICharacterUnlockShareContentContainer.h"

#include "daily/KZUICharacterUnlockShareFBBtn.h"
#include "daily/KZUICharacterUnlockShareTWBtn.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

void KZUICharacterUnlockShareContentContainer::Create() {
    KZUICharacterCardContent::Create();
    rt::Node* node = GetNode();
    if (rt::Node* tw = node->Find("Content/TW Btn"))
        twBtn = tw->GetComponent<KZUICharacterUnlockShareTWBtn>();
    if (rt::Node* fb = node->Find("Content/FB Btn"))
        fbBtn = fb->GetComponent<KZUICharacterUnlockShareFBBtn>();
    if (twBtn == nullptr || fbBtn == nullptr)
        rt::Log::Error(node->Path() + ": the share card needs \"Content/TW Btn\" and \"Content/FB Btn\"");
    if (twBtn != nullptr) twBtn->Create();
    if (fbBtn != nullptr) fbBtn->Create();
}
