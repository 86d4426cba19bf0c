/*
 * Uses the ScrollRect already set or else the one on its own node, and moves it to position 1, the
 * top.
 */
#include "ui/settings/KZUILanguageScrollView.h"

#include "platform/scene/Node.h"
#include "platform/ui/ScrollRect.h"

void KZUILanguageScrollView::Create() {
    if (scrollRect == nullptr) scrollRect = GetNode()->GetComponent<rt::ScrollRect>();
    if (scrollRect != nullptr) scrollRect->SetVerticalNormalizedPosition(1.0f);
}
