/*
 * Sets up the base panel first and then the list, if one is set.
 */
#include "ui/settings/KZUILanguagePanel.h"

#include "ui/settings/KZUILanguageScrollView.h"

void KZUILanguagePanel::Create() {
    KZUIScenePanel::Create();
    if (scrollView != nullptr) scrollView->Create();
}
