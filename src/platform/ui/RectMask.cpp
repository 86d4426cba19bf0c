/*
 * Registers the mask with its node's UI parts when attached and removes it on destruction.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/UiNodeParts.h"

namespace rt {

RectMask::~RectMask() {
    UiNodeParts::Remove(GetNode(), this);
}

void RectMask::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

}  // namespace rt
