/*
 * On destruction, makes the current UI system, if there is one, forget the handler.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/ui/UiSystem.h"

namespace rt {

PointerHandler::~PointerHandler() {
    if (UiSystem* ui = UiSystem::Current()) ui->Forget(this);
}

}  // namespace rt
