#include "ui/home/KZUIHomeMenuCharacterBtn.h"

void KZUIHomeMenuCharacterBtn::OnClick() {
    // Opens the character screen once that screen is part of the game.
}
