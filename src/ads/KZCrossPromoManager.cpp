/*
 * Finds the artwork and store address of a promoted game by building names from its type. Three
 * arrays, indexed by the type's number, act as the picture cache: Create fills what it can, and
 * the getters share GetTexture, which fills the gaps later. Loading goes through one function, so
 * a replaced textureLoader serves both paths.
 */
#include "ads/KZCrossPromoManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/resources/TextureCache.h"
#include "platform/scene/SceneLoader.h"

namespace {
constexpr const char* LeftSuffix = "_Landscape_L";
constexpr const char* RightSuffix = "_Landscape_R";
constexpr const char* AppIconSuffix = "_AppIcon";

// True for 0 to 2 only. None (-1) and End (3) would index outside the arrays, so this check has to
// come before a type is used as an index.
bool IsPromoted(KZCrossPromoType type) {
    return type >= KZCrossPromoType::PromoGameA && type < KZCrossPromoType::End;
}

// The value as a log line shows it: its name, or its number when it has none.
std::string Shown(KZCrossPromoType type) {
    // End counts as named, so 3 gives "End" while 4 gives "4".
    const bool named = type >= KZCrossPromoType::None && type <= KZCrossPromoType::End;
    return named ? std::string(ToString(type)) : std::to_string(static_cast<int>(type));
}
}  // namespace

std::string KZCrossPromoManager::TexturePath(KZCrossPromoType type, const char* suffix) {
    return std::string(textureFolderPath) + Shown(type) + suffix;
}

void KZCrossPromoManager::ReportMissing(KZCrossPromoType type) {
    rt::Log::Error("\n\n ********* KAZEMO Error ********** \n " + Shown(type) +
                   " doesn't have texture. \n\n");
}

rt::TexturePtr KZCrossPromoManager::Load(const std::string& path) const {
    if (textureLoader) return textureLoader(path);
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    // Without a current scene loader the result is null with no warning here; the caller still
    // reports the missing picture.
    if (loader == nullptr) return nullptr;
    std::string why;
    rt::TexturePtr texture = rt::TextureCache::Load(loader->GetResources(), path, false, &why);
    // The error line that follows names the game; this one says which file was looked for.
    if (texture == nullptr) rt::Log::Warning("KZCrossPromoManager: " + why);
    return texture;
}

void KZCrossPromoManager::Create() {
    for (int i = 0; i < PromoCount; ++i) {
        const auto type = static_cast<KZCrossPromoType>(i);
        // The pairs hold pointers to the member arrays, so the assignment below fills the members
        // themselves and not copies.
        for (auto [map, suffix] : {std::pair{&dicCrossPromoLandscape_L, LeftSuffix},
                                   std::pair{&dicCrossPromoLandscape_R, RightSuffix},
                                   std::pair{&dicCrossPromoAppIcon, AppIconSuffix}}) {
            rt::TexturePtr texture = Load(TexturePath(type, suffix));
            if (texture == nullptr) {
                ReportMissing(type);
                break;  // the rest of this type waits for a getter
            }
            (*map)[i] = std::move(texture);
        }
    }
}

KZCrossPromoType KZCrossPromoManager::GetNextCrossPromoType() {
    // The cast relies on the promoted games being numbered from 0 without gaps.
    return static_cast<KZCrossPromoType>(rt::Random::Range(0, PromoCount));
}

rt::TexturePtr KZCrossPromoManager::GetTexture(TextureMap& map, KZCrossPromoType type, const char* suffix) {
    if (!IsPromoted(type)) {
        ReportMissing(type);
        return nullptr;
    }
    // A reference into the array, so a successful load is kept for the next call. A failed one
    // leaves the slot null, and the next call tries and reports again.
    rt::TexturePtr& slot = map[static_cast<int>(type)];
    if (slot == nullptr) slot = Load(TexturePath(type, suffix));
    if (slot == nullptr) ReportMissing(type);
    return slot;
}

rt::TexturePtr KZCrossPromoManager::GetLandscapeTextureLeft(KZCrossPromoType type) {
    return GetTexture(dicCrossPromoLandscape_L, type, LeftSuffix);
}

rt::TexturePtr KZCrossPromoManager::GetLandscapeTextureRight(KZCrossPromoType type) {
    return GetTexture(dicCrossPromoLandscape_R, type, RightSuffix);
}

rt::TexturePtr KZCrossPromoManager::GetAppIconTexture(KZCrossPromoType type) {
    return GetTexture(dicCrossPromoAppIcon, type, AppIconSuffix);
}

std::string KZCrossPromoManager::GetDownloadUrl(KZCrossPromoType type) {
    const rt::Settings& settings = rt::Settings::Current();
    if (IsPromoted(type)) {
        // A promoted game without its setting is named by the settings (file and key).
        const std::string url = settings.String(DownloadUrlSettingPrefix + Shown(type));
        if (!url.empty()) return url;
    } else {
        rt::Log::Warning("\n\n ******** GetDownloadUrl() " + Shown(type) + " is not definded.");
    }
    // Also reached by a promoted game whose address setting came back empty.
    return settings.String(FallbackUrlSettingKey);
}
