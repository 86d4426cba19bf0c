/*
 * Connects the game loop to an SDL window: it turns SDL events into input, pause and quit calls,
 * draws what changed, shows it and waits out the frame. State passes from step to step through
 * members, so a frame has to run PollEvents, Render, Present and Pace in that order. Render leaves
 * its result in frame_, Present reads it and records in swapped_ whether a swap took place, and
 * Pace uses that to choose between trusting the display and sleeping. backBufferKept_ carries over
 * to the next Render, which may then patch the old picture. The view geometry is shared through
 * Screen::Current(), refreshed by UpdateScreen.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/ViewLayout.h"

namespace rt {
namespace {
// The first frame has no previous one to measure from: call it one nominal frame.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// The performance counter starts at an arbitrary point, so a single value means nothing; use the
// difference between two calls. The frequency is fixed while the system runs, so it is read once.
double Seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

// Returns false for a key the game does not know and leaves `key` unwritten, so callers must test
// the result before reading it.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_F11:
            key = Key::F11;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            key = Key::Shift;
            return true;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            key = Key::Control;
            return true;
        default:
            // Letters and digits are mapped by their distance from the first one, so the Key
            // values from A and from Num0 must stay consecutive and in order. SDLK_d - SDLK_a is
            // 3, which gives the third value after Key::A.
            if (code >= SDLK_a && code <= SDLK_z) {
                key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
                return true;
            }
            if (code >= SDLK_0 && code <= SDLK_9) {
                key = static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
                return true;
            }
            return false;
    }
}

// Keeps the low 32 bits of SDL's finger id and adds 2^32, so touch ids lie between 2^32 and 2^33 -
// 1, clear of the mouse (0) and the gamepad fingers (1000 and 1001). Finger 5 becomes 4294967301.
// The cast to unsigned keeps a negative id from falling below the base.
int64_t TouchId(SDL_FingerID finger) {
    return SdlBackend::kTouchIdBase + static_cast<int64_t>(static_cast<uint64_t>(finger) & 0xFFFFFFFFu);
}
}  // namespace

SdlBackend::SdlBackend() = default;

// Also runs on a half-built backend when Create gives up, so it must cope with a missing window or
// renderer. A renderer implies a window, because Create makes the window first.
SdlBackend::~SdlBackend() {
    SDL_EnableScreenSaver();
    if (renderer_) window_->MakeCurrent();  // the renderer frees its GL objects in its own context
    renderer_.reset();
    window_.reset();
    if (gamepadStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The steps depend on each other: the renderer needs the window's context, and UpdateScreen needs
// the window. An early return destroys `backend`, which undoes the steps already taken, and `why`
// has been handed to the step that failed.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& why) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    GlWindowOptions windowOptions;
    windowOptions.title = options.title;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.hidden = options.hidden;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.videoDriver = options.videoDriver;
    backend->ignorePlayer_ = options.ignorePlayer;
    backend->window_ = GlWindow::Create(windowOptions, why);
    if (!backend->window_) return nullptr;
    backend->renderer_ = Renderer::Create(backend->window_->Context(), why);
    if (!backend->renderer_) return nullptr;
    // SDL keeps the screen awake while its video runs; here that is the game's switch, off until
    // the game sets it.
    SDL_EnableScreenSaver();
    // Touches are handled as touches; SDL's mouse echo of them would press finger 0 as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The game can be played without gamepads, so a failure here is logged and the window still
    // opens. The flag makes the destructor stop the subsystem just when this start succeeded.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        backend->gamepadStarted_ = true;
    } else {
        Log::Warning(std::string("gamepads are not available: ") + SDL_GetError());
    }
    // Gives Screen::Current() the real window's shape before the caller gets the backend, ahead of
    // the first PollEvents.
    backend->UpdateScreen();
    const glm::ivec2 opened = backend->window_->WindowSize();
    Log::Info("window open: " + std::to_string(opened.x) + " x " + std::to_string(opened.y) + " points, " +
              backend->window_->VideoDriver() + " video");
    return backend;
}

// Measures from the start of the previous frame, so the time spent drawing, swapping and sleeping
// is included. Starts at 12.000 s and 12.020 s give 0.020; the negative initial lastFrameStart_
// marks the first frame.
double SdlBackend::BeginFrame() {
    const double now = Seconds();
    const double real = lastFrameStart_ < 0.0 ? kFirstFrameSeconds : now - lastFrameStart_;
    lastFrameStart_ = now;
    return real;
}

// The current Screen is copied as the base for the new one, so if the display's density cannot be
// read, the earlier dotsPerInch is passed on unchanged. `screen` is a reference: assigning to it
// updates the value the whole game reads.
void SdlBackend::UpdateScreen() {
    const glm::ivec2 drawable = window_->DrawableSize();
    const glm::ivec2 points = window_->WindowSize();
    Screen& screen = Screen::Current();
    Screen base = screen;
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_->Window());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) base.dotsPerInch = ddpi;
    screen = ViewLayout::Fit(drawable.x, drawable.y, points.x, base);
}

// The offsets move the point from view to window pixels, which Input expects. A 540 x 960 view
// with offsetX 100 and offsetY 0 puts the left finger at (235, 480) and the right one at (505,
// 480).
void SdlBackend::SetGamepadFinger(int64_t id, bool right, bool down) {
    const Screen& s = Screen::Current();
    const glm::vec2 centre(
        static_cast<float>(s.offsetX) + static_cast<float>(s.width) * (right ? 0.75f : 0.25f),
        static_cast<float>(s.offsetY) + static_cast<float>(s.height) * 0.5f);
    if (down) {
        Input::Current().PressFinger(id, centre);
    } else {
        Input::Current().ReleaseFinger(id, centre);
    }
}

// The game is paused while either reason holds: a window that is restored but not yet focused
// stays paused until the focus comes back too.
void SdlBackend::UpdatePause(Engine& engine) {
    if (ignorePlayer_) return;
    const bool paused = !focused_ || minimised_;
    // Releases what is held just on the way into a pause, and before the game is told of it. A
    // button let go while another window has the focus may send no event here, and would otherwise
    // seem held after resuming.
    if (paused && !engine.GetApplication().IsPaused()) Input::Current().ReleaseEverything();
    engine.GetApplication().NotifyPause(paused);
}

// `raw` is an SDL_WindowEvent, passed as void so that the header needs no SDL types.
void SdlBackend::HandleWindowEvent(Engine& engine, const void* raw) {
    const auto& e = *static_cast<const SDL_WindowEvent*>(raw);
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        // Being exposed also counts as visible again, so drawing resumes even if no restore event
        // came with it.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimised_ = false;
            // The window system may have lost what the window showed: show the frame again even
            // if nothing in it changed.
            mustShow_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
        // Other window events, such as moves and resizes, change neither flag, so the pause state
        // is left alone; PollEvents refreshes the screen after them anyway.
        default:
            return;
    }
    UpdatePause(engine);
}

void SdlBackend::PollEvents(Engine& engine) {
    Input& input = Input::Current();
    // Must come before the event loop, so that the presses and releases read below belong to the
    // new input frame.
    input.BeginFrame();
    UpdateScreen();
    // SDL gives mouse positions in window points while Input takes drawable pixels. At a scale of
    // 2, a click at (100, 50) is passed on as (200, 100).
    const float dpi = Screen::Current().dpiScale;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // In a replay the queue is still drained, but just quit and window events get through.
        // Window events are needed for closing the window and for knowing when it is minimised;
        // UpdatePause keeps them from pausing the game.
        if (ignorePlayer_ && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
        switch (event.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(engine, &event.window);
                // Touches later in the same batch are scaled by the window size, so it has to be
                // current before they are read.
                UpdateScreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.PressFinger(0, glm::vec2(event.button.x, event.button.y) * dpi);
                } else {
                    input.ReleaseFinger(0, glm::vec2(event.button.x, event.button.y) * dpi);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                input.MoveFinger(0, glm::vec2(event.motion.x, event.motion.y) * dpi);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const Screen& s = Screen::Current();
                // SDL gives touch positions as fractions of the window, so they are scaled by its
                // size in pixels and need no dpi factor: 0.5 across a window 1080 pixels wide is
                // 540.
                const glm::vec2 p(event.tfinger.x * static_cast<float>(s.windowWidth),
                                  event.tfinger.y * static_cast<float>(s.windowHeight));
                const int64_t id = TouchId(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) {
                    input.PressFinger(id, p);
                } else if (event.type == SDL_FINGERUP) {
                    input.ReleaseFinger(id, p);
                } else {
                    input.MoveFinger(id, p);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key;
                // Auto-repeat is dropped, so a held key counts as one press. The order of the test
                // matters too: `key` has a value just when MapKey returned true.
                if (event.key.repeat || !MapKey(event.key.keysym.sym, key)) break;
                if (event.type == SDL_KEYDOWN) {
                    input.PressKey(key);
                    if (key == Key::F11) SetFullscreen(!IsFullscreen());
                } else {
                    input.ReleaseKey(key);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For this event `which` is a device index, while for the removal below it is an
                // instance id; the two are not interchangeable. SDL keeps the opened pad, so the
                // removal can look it up again and close it.
                if (SDL_GameControllerOpen(event.cdevice.which))
                    Log::Info(std::string("gamepad connected: ") +
                              SDL_GameControllerNameForIndex(event.cdevice.which));
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                    SDL_GameControllerClose(pad);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                switch (event.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                        SetGamepadFinger(kGamepadLeftId, false, down);
                        if (down) input.NoteGamepad();
                        break;
                    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                        SetGamepadFinger(kGamepadRightId, true, down);
                        if (down) input.NoteGamepad();
                        break;
                    case SDL_CONTROLLER_BUTTON_A:
                    case SDL_CONTROLLER_BUTTON_X:
                    case SDL_CONTROLLER_BUTTON_Y:
                    case SDL_CONTROLLER_BUTTON_START: {
                        const uint8_t button = event.cbutton.button;
                        // The case labels above admit just four buttons, so whatever is not A, X
                        // or Y here is Start. A button added to those labels needs its own branch.
                        const Key pad = button == SDL_CONTROLLER_BUTTON_A   ? Key::PadA
                                        : button == SDL_CONTROLLER_BUTTON_X ? Key::PadX
                                        : button == SDL_CONTROLLER_BUTTON_Y ? Key::PadY
                                                                            : Key::PadStart;
                        if (down) {
                            input.PressKey(pad);
                        } else {
                            input.ReleaseKey(pad);
                        }
                        break;
                    }
                    case SDL_CONTROLLER_BUTTON_B:
                        if (down) {
                            input.PressKey(Key::Escape);
                            input.NoteGamepad();
                        } else {
                            input.ReleaseKey(Key::Escape);
                        }
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }
    const bool keepAwake = engine.GetApplication().KeepScreenAwake();
    // SDL is called just when the wish changes. keepAwakeApplied_ starts false, which matches the
    // screen saver that Create turned on.
    if (keepAwake != keepAwakeApplied_) {
        if (keepAwake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        keepAwakeApplied_ = keepAwake;
    }
}

void SdlBackend::Render(Engine& engine) {
    // Cleared before the early return, so that Present and Pace do not act on the previous frame's
    // result. mustShow_ is left set while minimised, so the request lasts until a frame is really
    // drawn.
    frame_ = Renderer::DrawnFrame();
    swapped_ = false;
    if (minimised_) return;
    if (mustShow_) renderer_->ForgetLastFrame();
    mustShow_ = false;
    const Screen& screen = Screen::Current();
    frame_ = renderer_->RenderChangedFrame(engine.Root(), screen, screen.windowWidth, screen.windowHeight,
                                           backBufferKept_);
}

void SdlBackend::Present(Engine& engine) {
    // A frame that changed nothing is not shown again: the window still shows the last one.
    if (minimised_ || frame_.changed.Empty()) return;
    const Screen& screen = Screen::Current();
    // Widened before multiplying, so a huge window cannot overflow an int. A 1080 x 1920 window
    // has 2,073,600 pixels, so a change of up to 1,036,800 is shown by regions and a larger one is
    // swapped.
    const long long windowPixels = static_cast<long long>(screen.windowWidth) * screen.windowHeight;
    // A small change is shown on its own, and the back buffer keeps the whole frame for the next
    // one to patch. A frame that changes most of the window is swapped in (in step with the
    // display, when the swap interval asks for it); a swap may leave anything in the back buffer.
    if (window_->CanShowRegion() && frame_.changed.Area() * 2 <= windowPixels) {
        for (int i = 0; i < frame_.changed.Count(); ++i) {
            const PixelRect& r = frame_.changed[i];
            window_->ShowRegion(r.x0, r.y0, r.Width(), r.Height());
        }
        backBufferKept_ = true;
    } else {
        window_->Swap();
        // Tells Pace that this frame may have waited for the display. After a region copy it stays
        // false, and Pace sleeps instead.
        swapped_ = true;
        backBufferKept_ = window_->SwapKeepsBackBuffer();
    }
    presentedFrames_ += 1;
}

// Remembers the value as the game asked for it, before clamping, so a refused interval is not
// tried again until the game asks for another. The initial -1 lets a first request for 0 through.
void SdlBackend::ApplySwapInterval(int vSyncCount) {
    if (vSyncCount == appliedSwapInterval_) return;
    appliedSwapInterval_ = vSyncCount;
    const int asked = std::clamp(vSyncCount, 0, 2);
    bool accepted = window_->SetSwapInterval(asked);
    if (!accepted && asked == 2) accepted = window_->SetSwapInterval(1);  // then the pacer keeps the rate
    // Reached with `accepted` false just when the driver refused the fallback as well. If 2 was
    // refused but 1 taken, no warning is logged, and the comparison with `asked` below leaves
    // swapPaces_ false.
    if (!accepted && !warnedSwapInterval_) {
        Log::Warning("the display driver refused swap interval " + std::to_string(asked) +
                     "; frames are paced by sleeping only");
        warnedSwapInterval_ = true;
    }
    // Only a refresh rate we know lets the swap do the pacing; asked 2 but given 1 does not.
    swapPaces_ = accepted && asked > 0 && window_->RefreshRate() > 0 && SDL_GL_GetSwapInterval() == asked;
}

// Once a quit is requested the game is notified and the wait is skipped, so closing is not held up
// by a sleep.
void SdlBackend::Pace(Engine& engine) {
    if (engine.QuitRequested()) {
        engine.GetApplication().NotifyQuit();
        return;
    }
    const Time& time = engine.GetTime();
    // Must precede the interval's calculation, which reads the swapPaces_ set here.
    ApplySwapInterval(time.vSyncCount);
    // A frame without a swap had nothing to wait on: it sleeps its time instead.
    const double interval = FramePacer::SleepInterval(
        time.targetFrameRate, time.vSyncCount, window_->RefreshRate(), swapPaces_ && swapped_, minimised_);
    pacer_.Wait(interval);
}

// The backend keeps ownership: the pointer is good while the backend lives and must not be deleted
// by the caller.
Renderer* SdlBackend::AcquireRenderer() {
    return renderer_.get();
}

std::string SdlBackend::RendererProblem() const {
    return renderer_ ? std::string() : std::string("the window has no renderer");
}

void SdlBackend::SetFullscreen(bool fullscreen) {
    window_->SetFullscreen(fullscreen);
    // Refreshes the view at once for code that runs later in this frame. If the window system
    // resizes the window later, the next PollEvents picks up the final size.
    UpdateScreen();
}

bool SdlBackend::IsFullscreen() const {
    return window_->IsFullscreen();
}

}  // namespace rt
