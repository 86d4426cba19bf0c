/*
 * Flips isOn, tells the joined group, then the listeners. `group` is the group asked for and
 * joined_ the one that lists this toggle; SyncGroup brings them together before joined_ is used.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace rt {

Toggle::~Toggle() {
    if (joined_) joined_->Remove(this);
}

void Toggle::SyncGroup() {
    if (group == joined_) return;
    if (joined_) joined_->Remove(this);
    joined_ = group;
    if (joined_) joined_->Add(this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    group = newGroup;
    SyncGroup();
    if (joined_ && isOn) joined_->NotifyToggleOn(this, true);
}

void Toggle::OnGroupDestroyed(ToggleGroup* dying) {
    // Only forgets the pointers; the dying group has already emptied its list.
    if (joined_ == dying) joined_ = nullptr;
    if (group == dying) group = nullptr;
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    SyncGroup();
    if (isOn == on) {
        // isOn may have been set directly, so the graphic is brought in line even without a
        // change.
        ShowGraphic();
        return;
    }
    // Stored before anyone is told, so a handler setting the same state again stops at the check
    // above.
    isOn = on;
    ShowGraphic();
    if (on && joined_) joined_->NotifyToggleOn(this, notify);
    if (notify) {
        onValueChanged(on);
        onValueChangedHandler();
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SyncGroup();
    // In a group that must keep one on, the one that is on stays on.
    if (isOn && joined_ && !joined_->allowSwitchOff) return;
    SetIsOn(!isOn);
}

}  // namespace rt
