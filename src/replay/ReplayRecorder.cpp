/*
 * Writes a game's input and periodic state checks as lines of text. Open writes the header and
 * takes the starting values; after that OnPointerDispatch compares each frame with what was last
 * seen and writes only the changes, OnLateUpdate adds a check at intervals, and Finish writes the
 * end line and closes the file. All of them go through Line, which formats into a fixed buffer,
 * and Flush, which hands that buffer to the file. The first write error is kept in writeError_ and
 * reported by Open or Finish, and the frame callbacks do nothing while the file is closed.
 */
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "platform/input/KeyNames.h"
#include "platform/loop/Engine.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/loop/Screen.h"
#include "replay/ReplayBackend.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayProbe.h"

namespace {
// Key names as the file writes them: the shown name without its blanks ("Pad A" is "PadA").
void ReplayRecorderKeyName(rt::Key key, char* out, std::size_t size) {
    std::size_t n = 0;
    // The last byte is kept for the terminator, so a name too long for the buffer is cut rather
    // than written past its end.
    for (char c : rt::KeyName(key))
        if (c != ' ' && n + 1 < size) out[n++] = c;
    out[n] = '\0';
}
}  // namespace

bool ReplayRecorder::Open(const std::string& path, const ReplayFile& start, const ReplayBackend& backend,
                          const rt::GameTimeLocalClock* clock, std::string& error) {
    std::string why;
    if (!file_.Open(path, rt::FileAccess::Replace, why)) {
        error = "the recording " + path + " could not be written: " + why;
        return false;
    }
    path_ = path;
    backend_ = &backend;
    clock_ = clock;
    // What the clock has already moved is the baseline, so only moves made after this point
    // produce a clock line.
    clockMoved_ = clock != nullptr ? clock->MovedTicks() : 0;
    const rt::Screen& screen = rt::Screen::Current();
    viewWidth_ = screen.width;
    viewHeight_ = screen.height;
    Line("road-trot replay %d\n", ReplayFile::FormatVersion);
    Line("seed %" PRIu64 "\n", start.seed);
    Line("clock %" PRId64 "\n", start.clockTicks);
    Line("view %d %d\n", viewWidth_, viewHeight_);
    Line("lang %s%s\n", start.language.c_str(), start.languageChosen ? " chosen" : "");
    Line("motion %s\n", start.desktopReducedMotion ? "reduced" : "full");
    // Flushing the header at once makes a failed write show here, before a frame is played,
    // instead of at the first check.
    Flush();
    if (!writeError_.empty()) {
        error = writeError_;
        return false;
    }
    return true;
}

void ReplayRecorder::Line(const char* format, ...) {
    constexpr std::size_t kLongestLine = 512;
    // Formatting goes straight into the buffer, so room is made first: a line shorter than 512
    // bytes is not cut just because the buffer was nearly full.
    if (buffer_.size() - used_ < kLongestLine) Flush();
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer_.data() + used_, buffer_.size() - used_, format, args);
    va_end(args);
    // vsnprintf returns the length the whole line needed, even if it did not fit. With 600 bytes
    // left and n = 700, used_ grows by 599, leaving out the terminator, which the next line
    // overwrites. A negative n, an encoding error, adds nothing.
    if (n > 0) used_ += std::min<std::size_t>(static_cast<std::size_t>(n), buffer_.size() - used_ - 1);
}

void ReplayRecorder::Flush() {
    if (used_ == 0 || !file_.IsOpen()) return;
    std::string why;
    // Only the first failure is kept. The buffer is emptied either way, so Line goes on finding
    // room after a failed write.
    if (!file_.WriteAll(std::string_view(buffer_.data(), used_), why) && writeError_.empty())
        writeError_ = "the recording " + path_ + " could not be written: " + why;
    used_ = 0;
}

void ReplayRecorder::OnPointerDispatch(rt::Engine& engine) {
    if (!file_.IsOpen()) return;
    frame_ = engine.GetTime().frameCount;
    const long long frame = static_cast<long long>(frame_);
    // Only changes are written, and lastTicks_ starts at 1: ticks of 1, 1, 2, 2, 1 give two lines,
    // "step 2" and "step 1".
    if (backend_ != nullptr && backend_->Ticks() != lastTicks_) {
        lastTicks_ = backend_->Ticks();
        Line("%lld step %d\n", frame, lastTicks_);
    }
    const rt::Screen& screen = rt::Screen::Current();
    // The view's line comes before the finger lines of the same frame, because their positions are
    // given in view coordinates.
    if (screen.width != viewWidth_ || screen.height != viewHeight_) {
        viewWidth_ = screen.width;
        viewHeight_ = screen.height;
        Line("%lld view %d %d\n", frame, viewWidth_, viewHeight_);
    }
    if (clock_ != nullptr && clock_->MovedTicks() != clockMoved_) {
        clockMoved_ = clock_->MovedTicks();
        // The line holds the clock's whole movement so far, not the change since the previous
        // line.
        Line("%lld clock %lld\n", frame, static_cast<long long>(clockMoved_));
    }
    const bool paused = engine.GetApplication().IsPaused();
    if (paused != paused_) {
        paused_ = paused;
        Line("%lld pause %s\n", frame, paused ? "on" : "off");
    }

    const rt::Input& input = rt::Input::Current();
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        const rt::Finger& now = input.Fingers()[i];
        rt::Finger& was = fingers_[i];
        const glm::vec2 at = screen.WindowToView(now.position);
        const long long id = static_cast<long long>(now.id);
        // Nine significant digits are enough for a float to be read back to exactly the same
        // value.
        auto down = [&] { Line("%lld down %lld %.9g %.9g\n", frame, id, at.x, at.y); };
        auto up = [&] { Line("%lld up %lld %.9g %.9g\n", frame, id, at.x, at.y); };
        if (now.pressedThisFrame && now.releasedThisFrame) {
            // Both in one frame: which came last shows in whether it is held now.
            if (now.down) {
                // Held now means the finger was lifted first and then came down again.
                up();
                down();
            } else {
                // Not held any more means a tap that began and ended within this frame.
                down();
                up();
            }
        } else if (now.pressedThisFrame) {
            down();
        } else if (now.releasedThisFrame) {
            up();
        } else if (now.down && was.down && now.position != was.position) {
            // A move needs the finger held in both frames. Positions are compared before the
            // conversion to view coordinates, so a new view size alone writes no move.
            Line("%lld move %lld %.9g %.9g\n", frame, id, at.x, at.y);
        }
        was = now;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(rt::Key::Count); ++k) {
        const rt::Key key = static_cast<rt::Key>(k);
        const bool pressed = input.KeyPressed(key), released = input.KeyReleased(key);
        if (!pressed && !released) continue;
        char name[32];
        ReplayRecorderKeyName(key, name, sizeof name);
        // The same rule as for fingers: a key still held after both edges was released first, so
        // its up line must precede its down line.
        if (pressed && released && input.KeyHeld(key)) {
            Line("%lld key %s up\n%lld key %s down\n", frame, name, frame, name);
        } else if (pressed && released) {
            Line("%lld key %s down\n%lld key %s up\n", frame, name, frame, name);
        } else {
            Line("%lld key %s %s\n", frame, name, pressed ? "down" : "up");
        }
    }
}

void ReplayRecorder::OnLateUpdate(rt::Engine& engine) {
    // With CheckFrames at 600, frames 600, 1200 and so on are checked. The flush below also writes
    // out the input buffered since the last one, so the file is complete up to each check.
    if (!file_.IsOpen() || engine.GetTime().frameCount % CheckFrames != 0) return;
    ReplayState state;
    ProbeReplayState(engine, state);
    char fields[512];
    FormatReplayState(state, fields, sizeof fields);
    Line("%lld check %s\n", static_cast<long long>(engine.GetTime().frameCount), fields);
    Flush();
}

bool ReplayRecorder::Finish(rt::Engine& engine, std::string& error) {
    // Once the file is closed, a further call writes no second end line and only repeats whether
    // the writing went well.
    if (!file_.IsOpen()) return writeError_.empty();
    ReplayState state;
    ProbeReplayState(engine, state);
    char fields[512];
    FormatReplayState(state, fields, sizeof fields);
    Line("%lld end %s\n", static_cast<long long>(engine.GetTime().frameCount), fields);
    Flush();
    std::string why;
    // Closing can fail on its own, and counts as a write error unless an earlier one is already
    // kept.
    if (!file_.Close(why) && writeError_.empty())
        writeError_ = "the recording " + path_ + " could not be written: " + why;
    error = writeError_;
    return writeError_.empty();
}
