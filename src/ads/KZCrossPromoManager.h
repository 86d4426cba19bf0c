#pragma once
// The studio's three other games as the result screen promotes them: for each, a wide
// promotional picture in two halves (left and right, side by side they make one 2:1 picture),
// an app icon, and the address of its store page.
//
// The pictures are preloaded at start-up; a getter loads a picture that is not there yet on
// demand. A missing picture is an error in the log and gives null, and the promotion then hides
// itself. Store addresses are the settings "crossPromo.downloadUrls." + the type's name, with
// the studio's site ("links.makerSiteUrl") for anything else.
#include <array>
#include <functional>
#include <string>

#include "ads/KZCrossPromoType.h"
#include "platform/core/Singleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

class KZCrossPromoManager : public rt::Behaviour, public rt::Singleton<KZCrossPromoManager> {
public:
    static constexpr int PromoCount = static_cast<int>(KZCrossPromoType::End);
    static constexpr const char* textureFolderPath = "Textures/CrossPromo/";
    static constexpr const char* DownloadUrlSettingPrefix = "crossPromo.downloadUrls.";
    static constexpr const char* FallbackUrlSettingKey = "links.makerSiteUrl";

    // Loads one picture by resource path, null when there is none. Empty: the game's textures
    // (tests put a counting or refusing loader here).
    std::function<rt::TexturePtr(const std::string& path)> textureLoader;

    // The pictures loaded so far, by type.
    std::array<rt::TexturePtr, PromoCount> dicCrossPromoLandscape_L{};
    std::array<rt::TexturePtr, PromoCount> dicCrossPromoLandscape_R{};
    std::array<rt::TexturePtr, PromoCount> dicCrossPromoAppIcon{};

    // Preloads every type's pictures in order: the left half, then the right half, then the
    // icon; a missing picture ends that type's preload (the getters try again later).
    void Create();

    // One of the three, each as likely.
    static KZCrossPromoType GetNextCrossPromoType();

    rt::TexturePtr GetLandscapeTextureLeft(KZCrossPromoType type);
    rt::TexturePtr GetLandscapeTextureRight(KZCrossPromoType type);
    rt::TexturePtr GetAppIconTexture(KZCrossPromoType type);

    // The store page of a promoted game; the studio's site for any other value (with a warning).
    static std::string GetDownloadUrl(KZCrossPromoType type);

    // "Textures/CrossPromo/PromoGameA_Landscape_L" and the like.
    static std::string TexturePath(KZCrossPromoType type, const char* suffix);

private:
    using TextureMap = std::array<rt::TexturePtr, PromoCount>;
    // The picture from `map`, else loaded (and kept in `map`); null and the error when missing.
    rt::TexturePtr GetTexture(TextureMap& map, KZCrossPromoType type, const char* suffix);
    rt::TexturePtr Load(const std::string& path) const;
    static void ReportMissing(KZCrossPromoType type);
};
