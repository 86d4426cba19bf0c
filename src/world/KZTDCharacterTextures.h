#pragma once
// The texture frames of a character, straight from the character folders. Each folder
// ("Textures/Character/Pattern", ".../Face", ".../Flag") holds its sprites in name order, each
// character's frames in a row (2 per pattern, 4 per face, 1 per flag); a character is named by its
// kind and the name of its first frame: "Pattern00" is the pattern whose first frame is
// "Textures/Character/Pattern/00". The other frames carry the frame number: "00_1", "00_2", ...
// so name order keeps every character's frames together.
#include <string_view>
#include <vector>

#include "data/KZCharacterType.h"
#include "platform/render/Texture.h"

namespace rt {
class Resources;
}

class KZTDCharacterTextures {
public:
    static constexpr const char* RootFolder = "Textures/Character/";

    // The kind a character name starts with; None for a name of no kind.
    static KZCharacterType KindOf(std::string_view characterName);
    static int FramesPerCharacter(KZCharacterType kind);
    // The folder of a kind ("Textures/Character/Pattern"); empty for None.
    static std::string FolderOf(KZCharacterType kind);
    // The word a kind's names start with ("Pattern"); empty for None.
    static std::string_view KindWord(KZCharacterType kind);
    // The sprite's own name in its folder: "Textures/Character/Pattern/00" -> "00".
    static std::string_view SpriteName(std::string_view path);

    // Loads the frames of `characterName` into `frames` and its kind into `kind`. False, with
    // the reason logged (the name, the folder, what was missing), when the name has no kind or
    // its folder has no such character or too few frames for it; `frames` is then empty.
    static bool Load(rt::Resources& resources, std::string_view characterName,
                     std::vector<rt::TexturePtr>& frames, KZCharacterType& kind);
};
