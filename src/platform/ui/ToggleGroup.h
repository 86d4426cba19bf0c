#pragma once
// Toggles that exclude each other: switching one on switches the others off. With allowSwitchOff
// false (the default) a tap on the toggle that is on leaves it on, so once one is on, one stays
// on. Setting toggles from code is not checked: code may switch all of them off.
#include <vector>

#include "platform/scene/Component.h"

namespace rt {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    ~ToggleGroup() override;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* FirstActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    void SetAllTogglesOff(bool notify = true);

    // Toggle side.
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace rt
