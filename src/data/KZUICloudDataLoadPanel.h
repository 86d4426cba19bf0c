#pragma once
// The cloud data load panel: when keys were changed from outside, the next home screen shows
// the cloud's copy and this device's copy side by side; the player ticks one and presses Load,
// and for each changed key the chosen copy's value is written to both places, one key a frame.
// It is not a stacked screen: it covers the home screen, fades by itself and closes itself at
// the end of a load. There is no automatic rule: without a tick, Load only warns.
#include <string>
#include <string_view>

#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class Text;
}  // namespace rt
class KZUICloudDataLoadContainer;

class KZUICloudDataLoadPanel : public KZUIScenePanel, public rt::Singleton<KZUICloudDataLoadPanel> {
public:
    static constexpr const char* LoadTerm = "Cloud/Load";
    static constexpr const char* LoadingTerm = "Loading";
    static constexpr const char* RestartTerm = "Restart";

    bool isLoadingData = false;
    // Set in the scene.
    KZUICloudDataLoadContainer* serverContainer = nullptr;
    KZUICloudDataLoadContainer* localContainer = nullptr;
    rt::Node* loadBtnFgObj = nullptr;
    rt::Text* loadText = nullptr;
    rt::Node* replaceArrowTrans = nullptr;

    void Create() override;
    void Show() override;
    // Fades out; the panel was never on the panel stack, so the flag changes nothing.
    void Hide(bool removeShownScenePanelStack) override;
    void Hide() { Hide(false); }
    // Both cards read their copies again (a newer report while the panel is open); ticks stay.
    void Refresh();

    void OnServerSelected();
    void OnLocalSelected();
    void OnCheckboxUnselected();
    void OnClickLoad();

    // Writes the chosen copy's value of one changed key to both places (the loading routine's
    // step for one key). False for a key no rule knows (logged, nothing changes).
    bool LoadKey(std::string_view key, bool fromServer);

private:
    rt::Routine EnuLoadData();
    void SetLoadText(std::string_view term);
    void SetArrowScale(float x, float y);
    void SetNaviInteractable(bool interactable);
    bool holdsScreenBlocker = false;
};
