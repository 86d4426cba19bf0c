/*
 * Turns a recording's text into a ReplayFile, and game states into text or a readable difference.
 * ParseReplay walks the text once, line by line: six header lines in fixed order, then frame lines
 * whose numbers never fall, then the end line. Each line is split into words that are views into
 * the text, and helpers fill an event or a state from them. The first bad line stops the parse
 * with its place and what was expected there. LoadReplay only adds reading the file, while the
 * other two functions work on states alone.
 */
#include "replay/ReplayFile.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "platform/core/ReadWholeFile.h"
#include "platform/input/KeyNames.h"

namespace {
// Given to ReadWholeFile as its size limit: 16 * 1024 * 1024 = 16777216 bytes.
constexpr std::size_t kReplayFileMaxBytes = 16 * 1024 * 1024;
constexpr std::string_view kReplayFileMagic = "road-trot replay";

// Splits at runs of spaces and tabs, so indentation and doubled blanks make no empty words: "12
// down 0" gives "12", "down" and "0". The words point into the line's text, which must outlive
// them.
std::vector<std::string_view> ReplayFileWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // After trailing blanks `start` is already the line's length and nothing is added, so a
        // blank line gives no words.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a number only when it fills the whole word: "12x" stops at the x and fails, and so does
// a value too large for its type. from_chars ignores the locale and takes no leading plus or
// blank, and for an unsigned type no minus. `out` may already be written when this returns false,
// as with the 12 of "12x".
template <class Number>
bool ReplayFileNumber(std::string_view text, Number& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    // The floating-point overload takes a format where the integer one takes a base, so each call
    // is compiled only for its own kind of number.
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), end, out);
        // from_chars reads "inf" and "nan" as valid floats; neither may become a position.
        if (result.ec == std::errc() && !std::isfinite(out)) return false;
    } else {
        result = std::from_chars(text.data(), end, out, base);
    }
    return result.ec == std::errc() && result.ptr == end;
}

// One line's parse: a position in the file and a way to say what went wrong there.
struct ReplayFileLine {
    // Holds references and a view, so it must not outlive the file name, the text or the error
    // string. ParseReplay makes a new one for each line.
    const std::string& file;
    int number;
    std::string_view text;
    std::string& error;

    // Returns false so that a caller can fail and leave in one statement. The quoted line is cut
    // at 80 characters to keep the message short.
    bool Fail(const std::string& expected) const {
        std::string shown(text.substr(0, 80));
        if (text.size() > 80) shown += "...";
        error = file + ":" + std::to_string(number) + ": expected " + expected + ", found \"" + shown + "\"";
        return false;
    }
};

// Reads the fields after "FRAME check" or "FRAME end". A field's position picks both its name in
// kFields and its case in the switch, so adding or moving a field means changing both, and
// FormatReplayState too, which writes this same order.
bool ReplayFileState(const ReplayFileLine& line, const std::vector<std::string_view>& words,
                     ReplayState& out) {
    // Every field once, in this order.
    static constexpr const char* kFields[] = {"stores", "cube",  "road", "clock", "state", "score",
                                              "wave",   "coins", "best", "cycle", "cars"};
    constexpr std::size_t kHashes = 4;
    constexpr std::size_t kCount = sizeof(kFields) / sizeof(kFields[0]);
    // The frame number and the word after it, plus eleven fields, make 13 words. Fields are split
    // at blanks, so no value can contain one.
    if (words.size() != 2 + kCount)
        return line.Fail(
            "the fields stores= cube= road= clock= state= score= wave= coins= best= cycle= cars=");
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string_view word = words[2 + i];
        const std::string_view name = kFields[i];
        // The length is tested first so that word[name.size()] exists. "score=120" is longer than
        // "score" and has its = at index 5, which leaves "120". A bare "score" fails here;
        // "score=" gets through and then fails as a number.
        if (word.size() <= name.size() || word.substr(0, name.size()) != name || word[name.size()] != '=')
            return line.Fail(std::string("the field ") + kFields[i] + "= as field " + std::to_string(i + 1));
        const std::string_view value = word.substr(name.size() + 1);
        bool ok = true;
        // Indexed by the field's position, so the order must be that of the first four names in
        // kFields.
        uint64_t* hashes[kHashes] = {&out.stores, &out.cube, &out.road, &out.clock};
        switch (i) {
            case 0:
            case 1:
            case 2:
            case 3:
                // Exactly 16 digits, as FormatReplayState pads them, so a shortened hash is
                // refused. A "0x" prefix fails too, since from_chars stops at the x.
                ok = value.size() == 16 && ReplayFileNumber(value, *hashes[i], 16);
                break;
            case 4:
                // A game state's name: a word of letters ("PlayDeadBegin").
                ok = value.size() <= 32 &&
                     value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
                         std::string_view::npos;
                if (ok) out.state = std::string(value);
                break;
            case 5:
                ok = ReplayFileNumber(value, out.score);
                break;
            case 6:
                ok = ReplayFileNumber(value, out.wave);
                break;
            case 7:
                ok = ReplayFileNumber(value, out.coins);
                break;
            case 8:
                ok = ReplayFileNumber(value, out.best);
                break;
            case 9:
                ok = ReplayFileNumber(value, out.cycle);
                break;
            case 10:
                // The one decimal field that refuses a minus sign.
                ok = ReplayFileNumber(value, out.cars) && out.cars >= 0;
                break;
        }
        if (!ok)
            return line.Fail(std::string(i < kHashes ? "16 hexadecimal digits"
                                         : i == 4    ? "a game state's name (up to 32 letters)"
                                                     : "a whole number") +
                             " after " + kFields[i] + "=");
    }
    return true;
}

// Serves down, move and up alike, with lines such as "12 down 0 540 960.5".
bool ReplayFileFinger(const ReplayFileLine& line, const std::vector<std::string_view>& words,
                      ReplayEvent& event) {
    // The count is tested first, so words[2] to words[4] are read only when they exist. The
    // message uses words[1], which ParseReplay has already made sure of.
    if (words.size() != 5 || !ReplayFileNumber(words[2], event.finger) ||
        !ReplayFileNumber(words[3], event.x) || !ReplayFileNumber(words[4], event.y))
        return line.Fail("FRAME " + std::string(words[1]) +
                         " FINGER X Y (a whole finger number, two numbers)");
    return true;
}
}  // namespace

// headerDone says which header line is due; once it is 6, each further line is taken as a frame
// line. After a failure `out` holds whatever was read up to then, so use it only when this returns
// true.
bool ParseReplay(std::string_view text, const std::string& fileName, ReplayFile& out, std::string& error) {
    // Back to the defaults, so that nothing stays from an earlier parse into the same object.
    out = ReplayFile();
    int number = 0;
    int headerDone = 0;  // 0: magic, 1: seed, 2: clock, 3: view, 4: lang, 5: motion, 6: body
    bool ended = false;
    int64_t lastFrame = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = text.find('\n', at);
        // The last line may lack its newline: `next` is then the text's length and `at` goes one
        // past it, which ends the loop.
        if (next == std::string_view::npos) next = text.size();
        std::string_view raw = text.substr(at, next - at);
        at = next + 1;
        // Counted before blank lines and comments are skipped, so the number in a message is the
        // line's real place in the file.
        ++number;
        // Drops the carriage return of a Windows line end, which would otherwise stick to the last
        // word and spoil its match.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const ReplayFileLine line{fileName, number, raw, error};
        const std::vector<std::string_view> words = ReplayFileWords(raw);
        // The splitter adds no empty words, so the first word has a first character to look at. A
        // # further along the line is ordinary text.
        if (words.empty() || words[0][0] == '#') continue;
        // Blank lines and comments were passed over above, so they may still follow the end line.
        if (ended) return line.Fail("nothing after the end line");

        if (headerDone == 0) {
            if (words.size() != 3 || words[0] != "road-trot" || words[1] != "replay")
                return line.Fail("\"" + std::string(kReplayFileMagic) + " " +
                                 std::to_string(ReplayFile::FormatVersion) + "\" (this is not a replay)");
            int version = 0;
            if (!ReplayFileNumber(words[2], version)) return line.Fail("a format version number");
            // The line is well formed here, so the message names both versions instead of quoting
            // the line.
            if (version != ReplayFile::FormatVersion) {
                error = fileName + ":" + std::to_string(number) + ": the replay is in format version " +
                        std::string(words[2]) + "; this game reads version " +
                        std::to_string(ReplayFile::FormatVersion);
                return false;
            }
            headerDone = 1;
            continue;
        }
        if (headerDone == 1) {
            // The seed is unsigned, so "seed -1" fails.
            if (words.size() != 2 || words[0] != "seed" || !ReplayFileNumber(words[1], out.seed))
                return line.Fail("seed N (the game's random seed)");
            headerDone = 2;
            continue;
        }
        if (headerDone == 2) {
            if (words.size() != 2 || words[0] != "clock" || !ReplayFileNumber(words[1], out.clockTicks) ||
                out.clockTicks < 0)
                return line.Fail("clock TICKS (the calendar clock at the start)");
            headerDone = 3;
            continue;
        }
        if (headerDone == 3) {
            // Both sizes must be 1 to 65536. Zero has to be refused because ReplayPlayer divides
            // finger positions by them.
            if (words.size() != 3 || words[0] != "view" || !ReplayFileNumber(words[1], out.viewWidth) ||
                !ReplayFileNumber(words[2], out.viewHeight) || out.viewWidth <= 0 || out.viewHeight <= 0 ||
                out.viewWidth > 65536 || out.viewHeight > 65536)
                return line.Fail("view WIDTH HEIGHT (the game view in pixels)");
            headerDone = 4;
            continue;
        }
        if (headerDone == 4) {
            // The code is held to 16 characters but not looked up here, so an unknown language
            // passes.
            if (words.size() < 2 || words.size() > 3 || words[0] != "lang" || words[1].size() > 16 ||
                (words.size() == 3 && words[2] != "chosen"))
                return line.Fail("lang CODE [chosen] (the language the game started in, such as en)");
            out.language = std::string(words[1]);
            out.languageChosen = words.size() == 3;
            headerDone = 5;
            continue;
        }
        if (headerDone == 5) {
            if (words.size() != 2 || words[0] != "motion" || (words[1] != "full" && words[1] != "reduced"))
                return line.Fail("motion full|reduced (what the desktop asked for)");
            out.desktopReducedMotion = words[1] == "reduced";
            headerDone = 6;
            continue;
        }

        // Each line after the header starts with its frame, so "0 end ..." is accepted and "0 down
        // ..." is not.
        int64_t frame = 0;
        // Frame 0 is before the first frame: only a recording that stepped none ends there.
        if (words.size() < 2 || !ReplayFileNumber(words[0], frame) || frame < 0 ||
            (frame == 0 && words[1] != "end"))
            return line.Fail(
                "FRAME WHAT ... (a frame number from 1, then down, move, up, key, pause, step, "
                "view, clock, check or end)");
        // Equal numbers are fine, so several events can share a frame and keep their order: after
        // frame 12 another 12 passes and 11 fails. ReplayPlayer depends on this, as its cursors
        // only move forward.
        if (frame < lastFrame)
            return line.Fail("a frame from " + std::to_string(lastFrame) + " on (frames never go back)");
        lastFrame = frame;
        const std::string_view what = words[1];
        // New for each line, so the fields its kind doesn't use keep their defaults.
        ReplayEvent event;
        event.frame = frame;
        if (what == "down" || what == "move" || what == "up") {
            event.kind = what == "down"   ? ReplayEventKind::Down
                         : what == "move" ? ReplayEventKind::Move
                                          : ReplayEventKind::Up;
            if (!ReplayFileFinger(line, words, event)) return false;
            out.events.push_back(event);
        } else if (what == "key") {
            // The name is looked up only when there are four words. Otherwise `key` is empty and
            // the next test stops at !key, before it reads words[3].
            const std::optional<rt::Key> key = words.size() == 4 ? rt::KeyFromName(words[2]) : std::nullopt;
            if (!key || (words[3] != "down" && words[3] != "up"))
                return line.Fail("FRAME key NAME down|up (a key such as Esc, Left, Space, PadA)");
            event.kind = words[3] == "down" ? ReplayEventKind::KeyDown : ReplayEventKind::KeyUp;
            event.key = *key;
            out.events.push_back(event);
        } else if (what == "pause") {
            if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
                return line.Fail("FRAME pause on|off");
            event.kind = words[2] == "on" ? ReplayEventKind::Pause : ReplayEventKind::Resume;
            out.events.push_back(event);
        } else if (what == "step") {
            // The same 1 to 20 that ReplayBackend keeps a recorded frame within. SetReplayTicks
            // takes any number as it is, so the bounds have to be enforced here.
            if (words.size() != 3 || !ReplayFileNumber(words[2], event.ticks) || event.ticks < 1 ||
                event.ticks > ReplayFile::MaxStepTicks)
                return line.Fail("FRAME step TICKS (sixtieths of a second, 1 to " +
                                 std::to_string(ReplayFile::MaxStepTicks) + ")");
            event.kind = ReplayEventKind::Step;
            out.events.push_back(event);
        } else if (what == "view") {
            if (words.size() != 4 || !ReplayFileNumber(words[2], event.width) ||
                !ReplayFileNumber(words[3], event.height) || event.width <= 0 || event.height <= 0 ||
                event.width > 65536 || event.height > 65536)
                return line.Fail("FRAME view WIDTH HEIGHT (the game view in pixels)");
            event.kind = ReplayEventKind::View;
            out.events.push_back(event);
        } else if (what == "clock") {
            // May be negative, for a calendar moved back. It is the whole offset from the game's
            // time, not the change since the previous clock line.
            if (words.size() != 3 || !ReplayFileNumber(words[2], event.movedTicks))
                return line.Fail("FRAME clock TICKS (how far the calendar was moved, in ticks)");
            event.kind = ReplayEventKind::Clock;
            out.events.push_back(event);
        } else if (what == "check" || what == "end") {
            // Both carry the same fields and differ in where the state goes. The end's frame also
            // tells ReplayPlayer::Run how far to step.
            ReplayCheck check;
            check.frame = frame;
            if (!ReplayFileState(line, words, check.state)) return false;
            if (what == "end") {
                out.end = check;
                ended = true;
            } else {
                out.checks.push_back(check);
            }
        } else {
            return line.Fail(
                "down, move, up, key, pause, step, view, clock, check or end after the frame number");
        }
    }
    // headerDone is also the index of the missing line: 0 for an empty text, 5 when only the
    // motion line is lacking.
    if (headerDone < 6) {
        static constexpr const char* kHeader[] = {"the first line \"road-trot replay 1\"",
                                                  "the seed line",
                                                  "the clock line",
                                                  "the view line",
                                                  "the lang line",
                                                  "the motion line"};
        error = fileName + ": the file ends before " + kHeader[headerDone] + " (it is empty or cut short)";
        return false;
    }
    // Tested after the header, so a file cut short there is told which header line it lacks.
    if (!ended) {
        error = fileName + ":" + std::to_string(number) +
                ": the file ends without its end line (the recording was cut short)";
        return false;
    }
    return true;
}

// The path also serves as the file name in ParseReplay's messages. When the reading itself fails,
// `out` is left as it was.
bool LoadReplay(const std::string& path, ReplayFile& out, std::string& error) {
    std::string text, why;
    if (!rt::ReadWholeFile(path, kReplayFileMaxBytes, text, why)) {
        error = "the replay " + path + " could not be read: " + why;
        return false;
    }
    return ParseReplay(text, path, out, error);
}

// snprintf cuts what doesn't fit and still ends the text with a zero if size isn't 0. With a
// 32-letter state name and the longest numbers (20 characters for 64 bits, 11 for 32) the text is
// 261 characters, so 262 bytes hold it whole.
void FormatReplayState(const ReplayState& s, char* out, std::size_t size) {
    std::snprintf(out, size,
                  "stores=%016" PRIx64 " cube=%016" PRIx64 " road=%016" PRIx64 " clock=%016" PRIx64
                  " state=%s score=%" PRId64 " wave=%d coins=%" PRId64 " best=%" PRId64 " cycle=%d cars=%d",
                  s.stores, s.cube, s.road, s.clock, s.state.empty() ? "None" : s.state.c_str(), s.score,
                  s.wave, s.coins, s.best, s.cycle, s.cars);
}

// Empty means equal, which is what ReplayPlayer::Compare tests. Every differing field is noted,
// joined by "; ": scores 120 and 130 with waves 3 and 4 give "score 120 where the recording has
// 130; wave 3 where the recording has 4".
std::string ReplayStateDifference(const ReplayState& replayed, const ReplayState& recorded) {
    // Built only when something differs: a check that passes touches no heap memory.
    std::string text;
    auto note = [&text](const std::string& what) {
        if (!text.empty()) text += "; ";
        text += what;
    };
    auto number = [&](const char* name, int64_t now, int64_t then) {
        if (now != then)
            note(std::string(name) + " " + std::to_string(now) + " where the recording has " +
                 std::to_string(then));
    };
    if (replayed.state != recorded.state)
        note("state " + replayed.state + " where the recording has " + recorded.state);
    number("score", replayed.score, recorded.score);
    number("wave", replayed.wave, recorded.wave);
    number("coins", replayed.coins, recorded.coins);
    number("best", replayed.best, recorded.best);
    number("cycle", replayed.cycle, recorded.cycle);
    number("cars", replayed.cars, recorded.cars);
    // A hash shows only that something in its group differs, so the note names the group instead
    // of the two values.
    if (replayed.cube != recorded.cube) note("the cube (its place, turn, move or stamina)");
    if (replayed.road != recorded.road)
        note("the road (the cars' lanes, places or speeds, the wave or the play speed)");
    if (replayed.clock != recorded.clock) note("the clocks, the game state or the random source");
    if (replayed.stores != recorded.stores)
        note(
            "the stores' values (replay with --data-dir DIR and look with road-trot --print-save --data-dir "
            "DIR)");
    return text;
}
