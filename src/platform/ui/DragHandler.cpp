/*
 * A handler being destroyed has the current UiSystem, if any, forget it.
 */
#include "platform/ui/DragHandler.h"

#include "platform/ui/UiSystem.h"

namespace rt {

DragHandler::~DragHandler() {
    if (UiSystem* ui = UiSystem::Current()) ui->Forget(this);
}

}  // namespace rt
