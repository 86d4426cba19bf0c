#pragma once
// A banner view of the first simulated network: a strip of the given size in density-independent
// units, at the bottom of the screen or with its top-left corner at a given point. The units are
// the game view's as a device (DeviceScreen), so the view keeps its size on the game's canvas
// whatever the window, and a strip never reaches past the sides of the game's column. Like a real
// view it is visible from its creation, shows its ad once one has loaded, and can be hidden and
// shown again; a tap on the ad opens the promoted game and raises the leaving-application event.
// Events: loaded, failed to load, leaving application (each a callback; clearing it unsubscribes).
#include <glm/glm.hpp>
#include <string>

#include "platform/core/InplaceFunction.h"
#include "platform/services/SimAdObject.h"
#include "platform/services/SimAdRequest.h"

namespace rt {

class LocalizedText;
class Node;
class RectTransform;
class UiImage;

class SimAdBannerView : public SimAdObject {
public:
    enum class Position { Bottom, TopLeft };

    // `format` names it for the driver ("banner", "mrec").
    SimAdBannerView(const char* format, const SimAdSettings& settings, std::string unitId,
                    glm::vec2 sizeUnits, Position position, glm::vec2 topLeftUnits = {0.0f, 0.0f});
    ~SimAdBannerView() override;

    InplaceFunction<void()> onLoaded;
    InplaceFunction<void()> onFailedToLoad;
    InplaceFunction<void()> onLeavingApplication;

    void LoadAd(const SimAdRequest& request);
    void Show();
    void Hide();
    // Takes the view off the screen for good (its events stop).
    void Destroy();

    const std::string& UnitId() const { return unitId_; }
    glm::vec2 SizeUnits() const { return sizeUnits_; }
    glm::vec2 TopLeftUnits() const { return topLeftUnits_; }
    // Moves a view placed by its top-left corner.
    void SetTopLeftUnits(glm::vec2 topLeftUnits);
    bool IsVisible() const { return visible_; }
    // Whether the ad is on the screen now (visible and loaded).
    bool IsOnScreen() const;
    Node* GetNode() const { return node_; }
    void Tick(double now) override;

protected:
    void OnLoadAnswered(bool found, const std::string& why) override;

private:
    void Build();
    void Place();
    void Refresh();
    void Click();

    std::string unitId_;
    glm::vec2 sizeUnits_;
    Position position_;
    glm::vec2 topLeftUnits_;
    bool visible_ = true;
    bool destroyed_ = false;
    int promo_ = 0;
    Node* node_ = nullptr;
    RectTransform* rect_ = nullptr;
    UiImage* icon_ = nullptr;
    UiImage* stripe_ = nullptr;
    LocalizedText* title_ = nullptr;
    LocalizedText* tagline_ = nullptr;
    glm::ivec2 placedFor_{-1, -1};
    std::string placedLanguage_;
};

}  // namespace rt
