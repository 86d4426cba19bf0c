/*
 * Registers the group with its node's UI parts when attached and removes it on destruction.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UiNodeParts.h"

namespace rt {

CanvasGroup::~CanvasGroup() {
    UiNodeParts::Remove(GetNode(), this);
}

void CanvasGroup::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

}  // namespace rt
