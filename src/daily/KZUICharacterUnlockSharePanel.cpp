/*
 * Creates the base panel, then keeps its card typed as the share card, or null if it is another
 * type.
 */
#include "daily/KZUICharacterUnlockSharePanel.h"

#include "daily/KZUICharacterUnlockShareContentContainer.h"

void KZUICharacterUnlockSharePanel::Create() {
    KZUICharacterCardPanel::Create();
    contentContainer = dynamic_cast<KZUICharacterUnlockShareContentContainer*>(cardContent);
}
