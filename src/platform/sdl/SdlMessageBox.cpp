#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace rt {

void ShowErrorMessageBox(const std::string& title, const std::string& message) {
    // Works before SDL_Init; fails quietly (and harmlessly) without a desktop.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace rt
