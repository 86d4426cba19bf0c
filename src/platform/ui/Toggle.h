#pragma once
// An on/off switch: a tap flips it (within a group, see ToggleGroup). onValueChanged hears every
// change with the new state, then the handler a scene file bound (onValueChangedHandler). The
// optional graphic (a check mark) is shown only while the toggle is on.
#include "platform/core/InplaceFunction.h"
#include "platform/scene/BoundHandler.h"
#include "platform/ui/Selectable.h"

namespace rt {

class ToggleGroup;

class Toggle : public Selectable {
public:
    // Scene-set; read through IsOn/SetIsOn in code. A scene may also name the group here.
    bool isOn = false;
    ToggleGroup* group = nullptr;
    Graphic* graphic = nullptr;
    InplaceFunction<void(bool)> onValueChanged;
    BoundHandler onValueChangedHandler;

    ~Toggle() override;

    bool IsOn() const { return isOn; }
    // Sets the state; listeners hear it only when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEvent& event) override;

    // Group side.
    void OnGroupDestroyed(ToggleGroup* dying);

private:
    // Joins the group named in `group` when it was set directly (scene files).
    void SyncGroup();
    void ShowGraphic();

    ToggleGroup* joined_ = nullptr;
};

}  // namespace rt
