/*
 * Drives the simulated ads once a frame and holds what they share. OnLateUpdate() gives the
 * unscaled engine time to the registered objects, then the elapsed time to the card if one was
 * made. The objects are raw pointers the system does not own, so each must be unregistered before
 * it is destroyed. The layer and the card are made on first request, and a promo index wraps over
 * the table.
 */
#include "platform/services/SimAdSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/resources/TextureCache.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace rt {

namespace {
// A banner view, a rectangle, two interstitials, the video and two placements, with room.
constexpr size_t kReservedObjects = 16;
}  // namespace

SimAdSystem::SimAdSystem(Resources* resources) : resources_(resources) {
    objects_.reserve(kReservedObjects);
    current_ = this;
}

// Clears current_ only while it still points here, since a system made later has taken the place.
SimAdSystem::~SimAdSystem() {
    // The layer's nodes went with the scene; nothing here touches them.
    if (current_ == this) current_ = nullptr;
}

double SimAdSystem::Now() const {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? const_cast<Engine*>(engine)->GetTime().unscaledTime : 0.0;
}

void SimAdSystem::OnLateUpdate(Engine& engine) {
    const double now = engine.GetTime().unscaledTime;
    // lastTick_ starts at -1, so the first frame gets a delta of 0 instead of all the time since
    // the start: ticks at 5.0 and 5.25 give 0 and then 0.25.
    const float delta = lastTick_ < 0.0 ? 0.0f : static_cast<float>(now - lastTick_);
    lastTick_ = now;
    // An answer may make or drop objects (a fresh interstitial): walk by index.
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->Tick(now);
    if (card_) card_->Tick(delta);
}

void SimAdSystem::Register(SimAdObject* object) {
    objects_.push_back(object);
}

void SimAdSystem::Unregister(SimAdObject* object) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

// Null without an engine, and tried again at the next call. The node belongs to the engine's tree;
// layer_ only remembers it.
Node* SimAdSystem::Layer() {
    if (layer_ == nullptr && Engine::Current() != nullptr) {
        layer_ = Engine::Current()->Root().CreateChild("Ads Layer");
        layer_->AddComponent<Canvas>()->sortOrder = CanvasSortOrder;
        layer_->AddComponent<RectTransform>();
    }
    return layer_;
}

SimAdCard& SimAdSystem::Card() {
    if (!card_) card_ = std::make_unique<SimAdCard>(*this);
    return *card_;
}

float SimAdSystem::CanvasUnitsPerUnit(const Screen& screen) {
    return DeviceScreen::Of(screen).canvasUnitsPerUnit;
}

std::string SimAdSystem::PromoUrl(int index) const {
    // Promo() wraps the index, so 4 becomes 1 and reads crossPromo.downloadUrls.PromoGameB.
    return Settings::Current().String(std::string("crossPromo.downloadUrls.") + Promo(index).key, "");
}

Sprite SimAdSystem::PromoSprite(int index) {
    Sprite sprite;
    if (resources_ == nullptr) return sprite;
    std::string why;
    sprite.texture = TextureCache::Load(*resources_, Promo(index).artPath, true, &why);
    if (!sprite.texture) Log::Warning(std::string("ads: the house ad picture did not load: ") + why);
    return sprite;
}

void SimAdSystem::OpenPromo(int index) {
    const std::string url = PromoUrl(index);
    if (!url.empty()) OpenUrl(url);
}

}  // namespace rt
