/*
 * Finds and loads the texture frames of one character by its name. Load takes the kind from the
 * word the name starts with, lists that kind's folder and steps through the listing in runs of
 * FramesPerCharacter until a run's first sprite bears the rest of the name. KindWord is therefore
 * used twice: as the last part of the folder and as the prefix cut off the name. Nothing is kept
 * between calls.
 */
#include "world/KZTDCharacterTextures.h"

#include <string>

#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextureCache.h"

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps its length, so a text shorter than the prefix compares unequal instead of
    // throwing. An empty prefix would match everything, which is why KindOf tries only the three
    // kinds that have a word.
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string_view KZTDCharacterTextures::KindWord(KZCharacterType kind) {
    switch (kind) {
        case KZCharacterType::Pattern:
            return KZConst::PatternFolderName;
        case KZCharacterType::Face:
            return KZConst::FaceFolderName;
        case KZCharacterType::Flag:
            return KZConst::FlagFolderName;
        default:
            return {};
    }
}

std::string_view KZTDCharacterTextures::SpriteName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

KZCharacterType KZTDCharacterTextures::KindOf(std::string_view characterName) {
    for (KZCharacterType kind : {KZCharacterType::Pattern, KZCharacterType::Face, KZCharacterType::Flag})
        if (StartsWith(characterName, KindWord(kind))) return kind;
    return KZCharacterType::None;
}

int KZTDCharacterTextures::FramesPerCharacter(KZCharacterType kind) {
    switch (kind) {
        case KZCharacterType::Pattern:
            return 2;
        case KZCharacterType::Face:
            return 4;
        case KZCharacterType::Flag:
            return 1;
        default:
            // Load must turn None away before it uses this: a run length of 0 would never advance
            // its loop.
            return 0;
    }
}

std::string KZTDCharacterTextures::FolderOf(KZCharacterType kind) {
    const std::string_view word = KindWord(kind);
    return word.empty() ? std::string() : std::string(RootFolder) + std::string(word);
}

bool KZTDCharacterTextures::Load(rt::Resources& resources, std::string_view characterName,
                                 std::vector<rt::TexturePtr>& frames, KZCharacterType& kind) {
    frames.clear();
    // Set before any check, so a failed load still changes the caller's kind.
    kind = KindOf(characterName);
    const std::string name = rt::Resources::Printable(characterName);
    if (kind == KZCharacterType::None) {
        rt::Log::Warning("KZTDCharacterTextures.Load: character \"" + name +
                         "\" starts with none of Pattern, Face, Flag; no textures");
        return false;
    }
    const std::string folder = FolderOf(kind);
    // "Pattern00" leaves "00", the sprite name to look for at the head of a run.
    const std::string_view firstFrame = characterName.substr(KindWord(kind).size());
    const std::vector<std::string> sprites = resources.ListFolder(folder, rt::Resources::kTextureExtensions);
    const std::size_t perCharacter = static_cast<std::size_t>(FramesPerCharacter(kind));
    // Characters take their frames in runs from the start of the folder, as the catalogue does.
    for (std::size_t first = 0; first + perCharacter <= sprites.size(); first += perCharacter) {
        // Only run heads are compared. With 5 pattern sprites the heads are 0 and 2; the run at 4
        // would need a sixth sprite, so it is not tried. "Pattern00_1" finds nothing, as "00_1"
        // sits at index 1. One stray sprite in the folder shifts every run after it.
        if (SpriteName(sprites[first]) != firstFrame) continue;
        for (std::size_t i = first; i < first + perCharacter; ++i) {
            std::string why;
            // Pixel art: every texel a crisp square on the cube.
            rt::TexturePtr texture = rt::TextureCache::Load(resources, sprites[i], true, &why);
            if (!texture) {
                rt::Log::Warning("KZTDCharacterTextures.Load: character \"" + name + "\": frame \"" +
                                 sprites[i] + "\" cannot be loaded (" + why + ")");
                // Frames already pushed are dropped, so the caller gets a whole set or none.
                frames.clear();
                return false;
            }
            frames.push_back(std::move(texture));
        }
        return true;
    }
    rt::Log::Warning("KZTDCharacterTextures.Load: character \"" + name + "\" is not in \"" + folder + "\" (" +
                     std::to_string(sprites.size()) + " sprites there, " + std::to_string(perCharacter) +
                     " per character); no textures");
    return false;
}
