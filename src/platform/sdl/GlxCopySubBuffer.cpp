#include "platform/sdl/GlxCopySubBuffer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace rt {

bool GlxCopySubBuffer::Find(SDL_Window* window) {
    display_ = nullptr;
    drawable_ = 0;
    // SDL may also drive X through EGL, or Wayland: no such copy there, and the window draws
    // whole frames.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (glXGetCurrentContext() == nullptr) return false;
    Display* display = info.info.x11.display;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return false;
    display_ = display;
    drawable_ = glXGetCurrentDrawable();
    return drawable_ != 0;
}

void GlxCopySubBuffer::Show(int x, int y, int width, int height) const {
    if (!Available() || width <= 0 || height <= 0) return;
    glXCopySubBufferMESA(static_cast<Display*>(display_), drawable_, x, y, width, height);
}

}  // namespace rt
