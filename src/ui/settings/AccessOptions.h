#pragma once
// The accessibility and input options the player chose on the accessibility screen, kept in the
// save: the hold latch, one-switch play, reduced motion, colour-safe signals, the text size, the
// practice speed of the endless mode and the keys of run, brake, pause and the one switch.
// Every option is off (the keys as they always were) until the player changes it; reduced motion
// follows the desktop's own preference until the player sets it.
// The game reads them every frame from here (no save lookups in play); each setter saves at once.
#include <array>
#include <cstdint>

#include "platform/input/Input.h"

namespace rt {
class SaveFile;
}  // namespace rt

// The actions a key can be given to.
enum class AccessAction : uint8_t { Run, Brake, Pause, OneSwitch, Count };

class AccessOptions {
public:
    static constexpr int TextSizes[] = {100, 125, 150};
    // The endless mode's practice speed: game time runs at this rate.
    static constexpr float PracticeTimeScale = 0.75f;

    AccessOptions();
    static AccessOptions& Current();

    // Back to the defaults; `desktopReducedMotion` is what the desktop asks for (false when it
    // says nothing, and always in tests).
    void Reset(bool desktopReducedMotion);
    // Reads what the save holds; with no save (or a value that makes no sense) the default stays.
    void Load(rt::SaveFile& save);
    // Where the setters write (null: nowhere, as before Load).
    void SetSave(rt::SaveFile* save) { save_ = save; }

    bool HoldLatch() const { return holdLatch_; }
    bool OneSwitch() const { return oneSwitch_; }
    bool ReducedMotion() const { return reducedMotion_ < 0 ? desktopReducedMotion_ : reducedMotion_ > 0; }
    bool ColourSafe() const { return colourSafe_; }
    bool PracticeSpeed() const { return practiceSpeed_; }
    int TextSizePercent() const { return textSizePercent_; }
    float TextScale() const { return static_cast<float>(textSizePercent_) / 100.0f; }
    rt::Key KeyFor(AccessAction action) const { return keys_[static_cast<size_t>(action)]; }

    void SetHoldLatch(bool on);
    void SetOneSwitch(bool on);
    void SetReducedMotion(bool on);
    void SetColourSafe(bool on);
    void SetPracticeSpeed(bool on);
    // One of TextSizes; another value is refused (false).
    bool SetTextSizePercent(int percent);
    // The next of TextSizes after the current one, round.
    void CycleTextSize();
    // Gives the action that key. A key another action had goes over to this one and that action
    // takes this one's old key, so no two actions share a key. Escape (the back key) and F11
    // (fullscreen) are not given away: false.
    bool SetKey(AccessAction action, rt::Key key);

    static rt::Key DefaultKey(AccessAction action);

private:
    void SaveBool(const char* key, bool value);
    void SaveKeys();

    rt::SaveFile* save_ = nullptr;
    bool desktopReducedMotion_ = false;
    bool holdLatch_ = false;
    bool oneSwitch_ = false;
    int reducedMotion_ = -1;  // -1: as the desktop says
    bool colourSafe_ = false;
    bool practiceSpeed_ = false;
    int textSizePercent_ = 100;
    std::array<rt::Key, static_cast<size_t>(AccessAction::Count)> keys_{};
};
