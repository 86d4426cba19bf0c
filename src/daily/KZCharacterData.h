#pragma once
// One character of the catalogue: its kind, its icon, the frames the cube wears and whether the
// player owns it.
#include <vector>

#include "data/KZCharacterType.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

struct KZCharacterData {
    KZCharacterType characterType = KZCharacterType::None;
    rt::Sprite sprite;
    std::vector<rt::TexturePtr> arrTexture;
    bool isPurchased = false;
};
