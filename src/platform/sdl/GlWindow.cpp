#include "platform/sdl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/loop/Screen.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SoftwareRasteriser.h"
#include "platform/sdl/ViewLayout.h"
#include "platform/sdl/WindowSizeCap.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>
#endif

namespace rt {
namespace {
// Sanitizer builds only: the GL stack (Mesa's EGL, dispatch and driver libraries) is pinned once
// loaded, so it is never unloaded while the program runs. Unloaded, it takes with it the statics
// that hold its one-time allocations (the leak checker would blame every program that opened a
// context) and leaves stale thread-local slots that make the leak checker itself crash at exit.
void PinGlLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (!name.empty()) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &loaded);
    for (const std::string& library : loaded)
        dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string& why) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !options.videoDriver.empty()) {
        const char* fromEnvironment = std::getenv("SDL_VIDEODRIVER");
        const bool environmentSet = fromEnvironment && *fromEnvironment;
        if (options.driverOverridesEnvironment || !environmentSet)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint only chooses the driver of this start; a later start makes its own choice.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        why = "SDL video could not start: " + SdlError();
        return nullptr;
    }
    w->videoStarted_ = true;
    // Before the GL driver starts: a software rasteriser takes its thread count from the
    // environment then.
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver ? driver : "";
    w->offscreen_ = w->driver_ == "offscreen";
    // No window larger than the screen can show (or, offscreen, than a frame can be drawn in).
    const glm::ivec2 windowSize =
        WindowSizeCap::ForDisplay(glm::ivec2(options.width, options.height), w->offscreen_);
    glm::ivec2 size = windowSize;
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) size = {desktop.w, desktop.h};
    const Screen view = ViewLayout::Fit(size.x, size.y, size.x);
    SoftwareRasteriser::LimitThreads(view.width, view.height);

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  windowSize.x, windowSize.y, flags);
    if (!w->window_) {
        why = "the window could not be made (" + w->driver_ + " video): " + SdlError();
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    PinGlLibraries();
    if (!w->glContext_) {
        why = "no OpenGL 3.3 core context could be made (" + w->driver_ + " video): " + SdlError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, w->glContext_) != 0) {
        why = "the OpenGL context could not be made current: " + SdlError();
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        why = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    w->context_ = GpuReleaseQueue::BeginContext();
    w->copySubBuffer_.Find(w->window_);
    return w;
}

void GlWindow::ShowRegion(int x, int y, int width, int height) {
    if (copySubBuffer_.Available()) {
        // GLX counts rows from the bottom.
        copySubBuffer_.Show(x, DrawableSize().y - y - height, width, height);
    } else if (offscreen_) {
        glFinish();  // as Swap: a software GL may drop an unfinished frame
    }
}

GlWindow::~GlWindow() {
    if (context_) GpuReleaseQueue::EndContext(context_);
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool GlWindow::MakeCurrent() {
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_)) == 0;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    // The offscreen driver draws into a pbuffer, whose swap does nothing: wait for the frame as a
    // shown window's swap would, or a software GL may drop the unfinished frame at the next clear.
    if (offscreen_) glFinish();
}

bool GlWindow::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void GlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace rt
