// Every test process starts cut off from the machine's desktop session and its owner's files:
// no display, sound server, session bus or runtime folder, a home folder of its own (empty,
// removed at exit), no sound device (SDL's dummy audio driver; a test that must hear the mix
// opens the disk driver by name, which wins over this) and no GL shader cache on disk. A test
// that passes here passes on a bare build machine and leaves nothing behind.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestEnvironment {
public:
    TestEnvironment() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                 "PULSE_SERVER", "PIPEWIRE_REMOTE", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                 "XDG_CACHE_HOME", "XDG_STATE_HOME", "SDL_VIDEODRIVER"})
            unsetenv(name);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        std::error_code error;
        home_ = std::filesystem::temp_directory_path(error) / ("rt-test-home-" + std::to_string(getpid()));
        std::filesystem::create_directories(home_, error);
        setenv("HOME", home_.c_str(), 1);
    }
    ~TestEnvironment() {
        std::error_code error;
        std::filesystem::remove_all(home_, error);
    }

private:
    std::filesystem::path home_;
};

const TestEnvironment isolatedTestEnvironment;

}  // namespace
