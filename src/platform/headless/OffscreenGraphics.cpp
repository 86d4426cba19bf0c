#include "platform/headless/OffscreenGraphics.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlWindow.h"

namespace rt {

OffscreenGraphics::OffscreenGraphics() = default;
OffscreenGraphics::~OffscreenGraphics() {
    // The renderer frees its GL objects in its own context, which another window may have taken.
    if (renderer_) window_->MakeCurrent();
    renderer_.reset();
}

Renderer* OffscreenGraphics::Acquire() {
    if (renderer_) {
        window_->MakeCurrent();  // a window made since may have taken the thread's context
        return renderer_.get();
    }
    if (tried_) return nullptr;
    tried_ = true;
    GlWindowOptions options;
    options.title = "Road Trot (offscreen)";
    options.width = 64;  // the pictures go into render targets; the window itself is never seen
    options.height = 64;
    options.hidden = true;
    options.resizable = false;
    options.videoDriver = "offscreen";
    options.driverOverridesEnvironment = false;
    window_ = GlWindow::Create(options, error_);
    if (window_) renderer_ = Renderer::Create(window_->Context(), error_);
    if (!renderer_) {
        window_.reset();
        error_ = "no picture can be rendered without a window: " + error_;
        Log::Error(error_);
    }
    return renderer_.get();
}

}  // namespace rt
