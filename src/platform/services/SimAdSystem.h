#pragma once
// The simulated ad networks' shared ground: the real-time clock their loads run on, the layer
// above every screen where their ads are drawn, the full-screen card, and the three games the
// house ads promote. Ads never reach the network: each "ad" is one of our own games.
//
// Modes: automatic (loads answer after the network's load delay, by its fill rate) and manual
// (nothing answers until the driver says so), which is what tests use.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Backend.h"

namespace rt {

class Node;
class Resources;
class SimAdCard;
class SimAdObject;
struct Screen;
struct Sprite;

struct SimAdPromo {
    const char* key;        // "PromoGameA": the settings key of its store address
    const char* titleTerm;  // its name, a term of the translations
    const char* taglineTerm;
    const char* artPath;  // its app icon (the cross promotion's art)
    glm::vec4 color;      // the card's accent
};

class SimAdSystem : public EngineModule {
public:
    static constexpr int PromoCount = 3;
    // Above every canvas of the game.
    static constexpr int CanvasSortOrder = 1000;

    explicit SimAdSystem(Resources* resources);
    ~SimAdSystem() override;
    SimAdSystem(const SimAdSystem&) = delete;
    SimAdSystem& operator=(const SimAdSystem&) = delete;

    // The live system (the last one made), or null.
    static SimAdSystem* Current() { return current_; }

    bool manual = false;

    // Real seconds since the engine started (0 without an engine).
    double Now() const;
    void OnLateUpdate(Engine& engine) override;

    void Register(SimAdObject* object);
    void Unregister(SimAdObject* object);
    const std::vector<SimAdObject*>& Objects() const { return objects_; }

    // The canvas the ads draw on, made on first use.
    Node* Layer();
    SimAdCard& Card();

    // Canvas units a density-independent unit on this view: the view as a device (DeviceScreen),
    // never the display's own density.
    static float CanvasUnitsPerUnit(const Screen& screen);

    const SimAdPromo& Promo(int index) const { return kPromos[static_cast<size_t>(index % PromoCount)]; }
    // The next game in turn.
    int NextPromo() { return nextPromo_++ % PromoCount; }
    // The store address of a promoted game (a setting); empty when none is set.
    std::string PromoUrl(int index) const;
    // The promoted game's picture, or an empty sprite when it does not load.
    Sprite PromoSprite(int index);
    // A tap on an ad: opens its game's store page.
    void OpenPromo(int index);

private:
    static constexpr std::array<SimAdPromo, PromoCount> kPromos{{
        {"PromoGameA",
         "CrossPromo/PromoGameA Title",
         "CrossPromo/PromoGameA Desc",
         "Textures/CrossPromo/PromoGameA_AppIcon",
         {0.20f, 0.68f, 0.36f, 1.0f}},
        {"PromoGameB",
         "CrossPromo/PromoGameB Title",
         "CrossPromo/PromoGameB Desc",
         "Textures/CrossPromo/PromoGameB_AppIcon",
         {0.36f, 0.42f, 0.90f, 1.0f}},
        {"PromoGameC",
         "CrossPromo/PromoGameC Title",
         "CrossPromo/PromoGameC Desc",
         "Textures/CrossPromo/PromoGameC_AppIcon",
         {0.96f, 0.66f, 0.12f, 1.0f}},
    }};
    static inline SimAdSystem* current_ = nullptr;

    Resources* resources_;
    std::vector<SimAdObject*> objects_;
    Node* layer_ = nullptr;
    std::unique_ptr<SimAdCard> card_;
    int nextPromo_ = 0;
    double lastTick_ = -1.0;
};

}  // namespace rt
