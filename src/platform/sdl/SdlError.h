#pragma once
// SDL's reason for the last failure, in words even when SDL gave none.
#include <SDL.h>

#include <string>

namespace rt {
inline std::string SdlError() {
    const char* e = SDL_GetError();
    return (e && *e) ? std::string(e) : std::string("no reason given");
}
}  // namespace rt
