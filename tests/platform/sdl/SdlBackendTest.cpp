// The windowed backend, run through SDL's offscreen video driver with the real clock.
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "app/DemoScene.h"
#include "data/TempDirectory.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"

namespace rt {
namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double CounterSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<SdlBackend> OffscreenWindow(std::string& why, int width = 540, int height = 960) {
    SdlBackendOptions options;
    options.videoDriver = "offscreen";
    options.windowWidth = width;
    options.windowHeight = height;
    return SdlBackend::Create(options, why);
}

// A resting game must sleep between frames: 30 frames a second, no vsync, for two seconds,
// drawing the demo scene, costs far less than half a core. The machines that run the tests draw
// in software (llvmpipe), where filling pixels is CPU time too: a 540 x 960 window costs about
// half a core on that alone, so the window here has a quarter of the pixels; what is measured is
// the loop's waiting, not the software rasteriser.
TEST(SdlBackendTest, ThirtyFramesASecondWithoutVsyncSleepsBetweenFrames) {
    std::string why;
    auto backend = OffscreenWindow(why, 270, 480);
    if (!backend) GTEST_SKIP() << "no window: " << why;
    Engine engine(std::move(backend));
    DemoScene demo = BuildDemoScene(engine);
    engine.GetTime().targetFrameRate = 30;
    engine.GetTime().vSyncCount = 0;
    // The first frame makes the GPU copies and compiles the shaders; frame times run from start to
    // start, so the measured run begins a few ordinary frames later.
    for (int i = 0; i < 3; ++i)
        engine.Step();

    // Two seconds by the engine's own real clock, checked against SDL's counter.
    const Time& time = engine.GetTime();
    const int64_t framesBefore = time.frameCount;
    const double cpuStart = ProcessCpuSeconds(), clockStart = time.unscaledTime,
                 counterStart = CounterSeconds();
    while (time.unscaledTime - clockStart < 2.0)
        engine.Step();
    const double wall = time.unscaledTime - clockStart;
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const int64_t frames = time.frameCount - framesBefore;
    // The two agree to within one frame (the engine counts the time since the last frame began).
    EXPECT_NEAR(CounterSeconds() - counterStart, wall, 1.0 / 30 + 0.01)
        << "the engine's clock is the real one";
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("cpuShare", std::to_string(cpu / wall));
    Log::Info("paced run: " + std::to_string(frames) + " frames in " + std::to_string(wall) + " s, " +
              std::to_string(100.0 * cpu / wall) + " % of a core");
    EXPECT_NEAR(static_cast<double>(frames), 60.0, 6.0);
    EXPECT_LT(cpu / wall, 0.5);
    EXPECT_EQ(Screen::Current().width, 270) << "the view follows the window";
    EXPECT_EQ(Screen::Current().height, 480);
}

// A frame that changes nothing on screen is neither drawn nor shown again, while the game's frames
// go on; the next change is drawn and shown.
TEST(SdlBackendTest, AStillFrameIsNotShownAgainButTheGameGoesOn) {
    std::string why;
    auto backend = OffscreenWindow(why, 180, 320);
    if (!backend) GTEST_SKIP() << "no window: " << why;
    SdlBackend* window = backend.get();
    Engine engine(std::move(backend));
    engine.GetTime().targetFrameRate = -1;
    engine.GetTime().vSyncCount = 0;
    Camera* camera = engine.Root().CreateChild("Camera")->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    engine.Step();
    ASSERT_EQ(window->PresentedFrames(), 1);
    for (int i = 0; i < 10; ++i)
        engine.Step();
    EXPECT_EQ(window->PresentedFrames(), 1) << "nothing changed, nothing shown";
    EXPECT_EQ(engine.GetTime().frameCount, 11) << "the frames ran";
    camera->backgroundColor = {0, 1, 0, 1};
    engine.Step();
    EXPECT_EQ(window->PresentedFrames(), 2);
    Image frame;
    const Screen& s = Screen::Current();
    window->AcquireRenderer()->ReadWindowPixels(s.windowWidth, s.windowHeight, frame);
    EXPECT_EQ(frame.At(90, 160), (Color32{0, 255, 0, 255}));
}

// Drawing a frame in a window (scene, shadows, particles, UI) must not touch the heap once the
// first frames have made the GPU copies and the lists have grown to fit.
// The demo scene in a small offscreen window, its frames unpaced; no engine without a window.
struct UnpacedDemo {
    explicit UnpacedDemo(std::string& why) {
        auto backend = OffscreenWindow(why, 180, 320);
        if (!backend) return;
        engine = std::make_unique<Engine>(std::move(backend));
        demo.emplace(BuildDemoScene(*engine));
        engine->GetTime().targetFrameRate = -1;
        engine->GetTime().vSyncCount = 0;
    }
    std::unique_ptr<Engine> engine;
    std::optional<DemoScene> demo;  // goes before the engine
};

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Threads left running at exit (a GL driver's workers, the mixer's) make the leak checker's
// stop-the-world at exit fragile, and in the game they are work nobody joins. The window, its GL
// context with the software renderer's workers on, and the sound device each start threads;
// closed, they leave none behind. The disk driver, named, wins over the tests' SDL_AUDIODRIVER
// (dummy), so a test can still record the mix.
TEST(SdlBackendTest, WindowAndSoundLeaveNoThreadBehind) {
    // The thread sanitizer's runtime starts a helper thread of its own with the program's first
    // thread, and keeps it: it is there before counting.
    std::thread([] {}).join();
    const int before = ThreadCount();
    setenv("LP_NUM_THREADS", "2", 1);
    TempDirectory dir;
    setenv("SDL_DISKAUDIOFILE", dir.File("mix.raw").c_str(), 1);
    {
        std::string why;
        UnpacedDemo window(why);
        if (!window.engine) GTEST_SKIP() << "no window: " << why;
        for (int i = 0; i < 3; ++i)
            window.engine->Step();
        ASSERT_TRUE(AudioDevice::Open("disk"));
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        EXPECT_GT(ThreadCount(), before) << "the mixer and the rasteriser run threads of their own";
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open());
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy") << "unnamed, the environment's choice";
        AudioDevice::Close();
    }
    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(ThreadCount(), before);
    EXPECT_TRUE(std::filesystem::exists(dir.File("mix.raw"))) << "the disk driver wrote the mix";
}

TEST(SdlBackendTest, DrawingFramesAllocatesNothing) {
    std::string why;
    UnpacedDemo window(why);
    if (!window.engine) GTEST_SKIP() << "no window: " << why;
    Engine& engine = *window.engine;
    for (int i = 0; i < 90; ++i)  // more than one cycle of the burst
        engine.Step();
    test::AllocationCounter counter;
    counter.Start();
    for (int i = 0; i < 90; ++i)
        engine.Step();
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0) << counter.Bytes() << " bytes";
}

// A window wider than a phone shows the game in the middle with black bars at the sides, and a
// touch is measured from the view's corner.
TEST(SdlBackendTest, AWideWindowIsPillarboxed) {
    std::string why;
    auto backend = OffscreenWindow(why, 1000, 600);
    if (!backend) GTEST_SKIP() << "no window: " << why;
    SdlBackend* window = backend.get();
    Engine engine(std::move(backend));
    engine.Root().CreateChild("Camera")->AddComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    engine.Step();
    const Screen& s = Screen::Current();
    EXPECT_EQ(s.width, 450);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.offsetX, 275);
    EXPECT_EQ(s.WindowToView({275, 10}), glm::vec2(0, 10));
    Renderer* renderer = window->AcquireRenderer();
    renderer->RenderFrame(engine.Root(), s, s.windowWidth, s.windowHeight);
    Image frame;
    renderer->ReadWindowPixels(s.windowWidth, s.windowHeight, frame);
    const Color32 black{0, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(frame.At(10, 300), black);
    EXPECT_EQ(frame.At(274, 300), black);
    EXPECT_EQ(frame.At(275, 300), green);
    EXPECT_EQ(frame.At(724, 300), green);
    EXPECT_EQ(frame.At(725, 300), black);
    EXPECT_EQ(frame.At(990, 300), black);
}

// What the player does reaches the game as fingers and keys, in window pixels.
TEST(SdlBackendTest, MouseTouchKeysAndGamepadBecomeFingersAndKeys) {
    std::string why;
    auto backend = OffscreenWindow(why);
    if (!backend) GTEST_SKIP() << "no window: " << why;
    Engine engine(std::move(backend));
    engine.Step();
    const Input& input = Input::Current();
    auto finger = [&](int64_t id) -> const Finger* {
        for (const Finger& f : input.Fingers())
            if (f.id == id) return &f;
        return nullptr;
    };
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 200;
    push(mouse);
    SDL_Event echo{};  // the mouse event SDL makes from a touch: the touch itself counts instead
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.x = 5;
    echo.button.y = 5;
    push(echo);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    push(touch);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    push(key);
    SDL_Event shoulder{};
    shoulder.type = SDL_CONTROLLERBUTTONDOWN;
    shoulder.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    push(shoulder);
    engine.Step();

    ASSERT_NE(finger(0), nullptr);
    EXPECT_TRUE(finger(0)->pressedThisFrame);
    EXPECT_EQ(finger(0)->position, glm::vec2(100, 200)) << "the touch's mouse echo is ignored";
    const Finger* t = finger(SdlBackend::kTouchIdBase + 7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, glm::vec2(270, 240));
    const Finger* pad = finger(SdlBackend::kGamepadRightId);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->position, glm::vec2(405, 480)) << "the centre of the right half";
    EXPECT_EQ(input.FingerCount(), 3);
    EXPECT_TRUE(input.KeyPressed(Key::Escape)) << "the back key is Escape";

    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = 110;
    up.button.y = 210;
    push(up);
    SDL_Event keyUp{};
    keyUp.type = SDL_KEYUP;
    keyUp.key.keysym.sym = SDLK_AC_BACK;
    push(keyUp);
    SDL_Event repeat{};  // a held key repeating is not a new press
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_LEFT;
    push(repeat);
    engine.Step();
    EXPECT_TRUE(finger(0)->releasedThisFrame);
    EXPECT_EQ(finger(0)->position, glm::vec2(110, 210));
    EXPECT_TRUE(input.KeyReleased(Key::Escape));
    EXPECT_FALSE(input.KeyHeld(Key::Left));
}

struct Listener : ApplicationListener {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

// Losing focus must pause the game and let go of what was held; closing the window must end
// the loop after telling the game.
TEST(SdlBackendTest, WindowEventsPauseReleaseAndQuit) {
    std::string why;
    auto backend = OffscreenWindow(why);
    if (!backend) GTEST_SKIP() << "no window: " << why;
    Engine engine(std::move(backend));
    Listener listener;
    engine.GetApplication().AddListener(&listener);
    engine.Step();
    Input::Current().PressFinger(0, {10, 10});

    auto pushWindowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.Step();
    EXPECT_EQ(Input::Current().FingerCount(), 0) << "a finger held when focus went is released";
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: heard once
    engine.Step();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.Step();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE) << "the screen may sleep until the game says otherwise";
    engine.GetApplication().SetKeepScreenAwake(true);
    engine.Step();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE) << "the screen is kept awake";
    engine.GetApplication().SetKeepScreenAwake(false);
    engine.Step();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.Run();  // returns because the window asked to close
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    engine.GetApplication().RemoveListener(&listener);
}

}  // namespace
}  // namespace rt
