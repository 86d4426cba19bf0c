/*
 * Registers the graphic with its node's UI parts when attached, removes it on destruction, and
 * looks up the node's rectangle there on request.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {

Graphic::~Graphic() {
    UiNodeParts::Remove(GetNode(), static_cast<const Graphic*>(this));
}

void Graphic::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

RectTransform* Graphic::GetRectTransform() const {
    return UiNodeParts::RectOf(GetNode());
}

}  // namespace rt
