#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace rt {

ToggleGroup::~ToggleGroup() {
    // Toggles outliving their group forget it rather than point at freed memory.
    const std::vector<Toggle*> toggles = std::move(toggles_);
    for (Toggle* toggle : toggles)
        toggle->OnGroupDestroyed(this);
}

void ToggleGroup::Add(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* toggle : toggles_)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // By index: a change handler may add or remove toggles.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i];
        if (other != toggle && other->IsOn()) other->SetIsOn(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i]->SetIsOn(false, notify);
}

}  // namespace rt
