/*
 * Turns text lines into calls on registered handlers and steps the engine for those that take
 * time. Run reads a line, Execute makes the reply text, and Answer does the work between them: it
 * splits the line, serves "get" from the two getter tables and looks up other names in the command
 * table. Frames are stepped through StepOnce, so the observer is told around each. The
 * constructor's handlers capture this and the engine is held by reference, so the driver must stay
 * where it was built and the engine must outlive it.
 */
#include "platform/driver/Driver.h"

#include <charconv>
#include <cmath>

#include "platform/loop/Engine.h"

namespace rt {
namespace {
// Driver times are printed rounded so that sums of float frame times read as people expect.
double Rounded(double value) {
    // Keeps six decimals: 0.10000000149 becomes 0.1.
    return std::round(value * 1e6) / 1e6;
}

bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The whole text must be used up, so "5x" fails, and so does an empty text. The finite test
    // matters because from_chars accepts "nan", which would pass both range comparisons of "wait".
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

constexpr long long kMaxFramesPerCommand = 100'000'000;
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        // A quote only switches the mode and is dropped, so it may open in the middle of a part:
        // a"b c"d gives the single part ab cd. Setting any here lets "" stand for an empty part.
        // An unclosed quote runs to the end of the line.
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) parts.push_back(std::move(current));
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // part is gathered.
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) parts.push_back(std::move(current));
    return parts;
}

Driver::Driver(Engine& engine) : engine_(engine) {
    AddGetter("time", [this] { return Rounded(engine_.GetTime().time); });
    AddGetter("unscaledTime", [this] { return Rounded(engine_.GetTime().unscaledTime); });
    AddGetter("frame", [this] { return engine_.GetTime().frameCount; });
    AddGetter("timeScale", [this] { return Rounded(engine_.GetTime().timeScale); });

    AddCommand("frames",
               [this](const std::vector<std::string>& args, nlohmann::ordered_json&) -> std::string {
                   double n = 0;
                   // The count is read as a double, so "1e3" means 1000 frames while "2.5" is
                   // refused by the floor test. The upper limit also keeps the cast to long long
                   // in range.
                   if (args.size() != 1 || !ParseNumber(args[0], n) || n < 0 || n != std::floor(n) ||
                       n > kMaxFramesPerCommand)
                       return "frames needs one whole number of frames from 0 to " +
                              std::to_string(kMaxFramesPerCommand);
                   StepFrames(static_cast<long long>(n));
                   return {};
               });
    AddCommand("wait", [this](const std::vector<std::string>& args, nlohmann::ordered_json&) -> std::string {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0 || seconds > 1e6)
            return "wait needs one number of seconds from 0 to 1000000";
        StepSeconds(seconds);
        return {};
    });
    AddCommand("quit", [this](const std::vector<std::string>&, nlohmann::ordered_json&) -> std::string {
        quit_ = true;
        return {};
    });
}

void Driver::AddGetter(const std::string& name, Getter getter) {
    getters_[name] = std::move(getter);
}
void Driver::AddSubjectGetter(const std::string& name, SubjectGetter getter) {
    subjectGetters_[name] = std::move(getter);
}
void Driver::AddCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void Driver::StepOnce() {
    if (stepObserver_) stepObserver_->BeforeStep();
    engine_.Step();
    if (stepObserver_) stepObserver_->AfterStep();
}

void Driver::StepFrames(long long frames) {
    for (long long i = 0; i < frames && !engine_.QuitRequested(); ++i)
        StepOnce();
}

void Driver::StepSeconds(double seconds) {
    // The end is set a nanosecond early so that rounding in the summed frame times does not cost
    // an extra frame: sixty frames of 1/60 s may add up to just under 1. With 0 seconds the end
    // already lies behind the present, and no frame is stepped.
    const double end = engine_.GetTime().unscaledTime + seconds - 1e-9;
    while (engine_.GetTime().unscaledTime < end && !engine_.QuitRequested())
        StepOnce();
}

std::string Driver::Execute(std::string_view line) {
    // Error replies quote the caller's text, which may hold bytes that are not valid UTF-8. With
    // the default handler dump would throw on them; this one writes a replacement character. The
    // indent of -1 keeps the reply on one line.
    return Answer(line).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json Driver::Answer(std::string_view line) {
    nlohmann::ordered_json reply = {{"ok", true}};
    const std::vector<std::string> parts = SplitCommandLine(line);
    auto fail = [&](const std::string& error) {
        return nlohmann::ordered_json({{"ok", false}, {"error", error}});
    };
    if (parts.empty()) return fail("empty command");
    const std::string& name = parts[0];
    const std::vector<std::string> args(parts.begin() + 1, parts.end());

    if (name == "get") {
        if (args.empty()) return fail("get needs at least one name");
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& key = args[i];
            // Subject getters are tried first, so they win over a plain getter of the same name.
            // The rest of the line becomes the subject, joined with single blanks: "get time text
            // High Score" answers time, then text about "High Score", and the loop ends because no
            // names are left.
            if (auto about = subjectGetters_.find(key); about != subjectGetters_.end()) {
                std::string subject;
                for (size_t j = i + 1; j < args.size(); ++j)
                    subject += (subject.empty() ? "" : " ") + args[j];
                if (subject.empty()) return fail("get " + key + " needs the name or path of what to look at");
                nlohmann::ordered_json value;
                if (const std::string error = about->second(subject, value); !error.empty())
                    return fail(error);
                reply[key] = std::move(value);
                break;
            }
            auto it = getters_.find(key);
            // fail builds a new object, so values already gathered for earlier names are dropped
            // from the answer.
            if (it == getters_.end()) return fail("unknown name \"" + key + "\" for get");
            reply[key] = it->second();
        }
        return reply;
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) return fail("unknown command \"" + name + "\"");
    const std::string error = it->second(args, reply);
    if (!error.empty()) return fail(error);
    return reply;
}

int Driver::Run(std::istream& in, std::ostream& out) {
    // A command is short: a longer line (or endless input without a newline) is answered with an
    // error once it ends, and never held in memory whole.
    constexpr size_t MaxLineBytes = 64 * 1024;
    std::string line;
    // Quitting is looked at between lines only, so the "quit" command still gets its own reply
    // written.
    while (!quit_ && !engine_.QuitRequested()) {
        line.clear();
        bool tooLong = false;
        int c = 0;
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() < MaxLineBytes) {
                line.push_back(static_cast<char>(c));
            } else {
                tooLong = true;
            }
        }
        // A last line without a newline is still run; the next pass then reads nothing and ends
        // the loop here.
        if (c == std::char_traits<char>::eof() && line.empty() && !tooLong) break;
        // Every line gets its answer, an empty one too, so that a script never waits for one.
        if (tooLong) {
            out << nlohmann::ordered_json(
                       {{"ok", false},
                        {"error", "command longer than " + std::to_string(MaxLineBytes) + " bytes"}})
                       .dump()
                << '\n'
                << std::flush;
        } else {
            // Flushed at once, because a script on the other end of a pipe may wait for this reply
            // before it sends more.
            out << Execute(line) << '\n' << std::flush;
        }
    }
    return 0;
}

}  // namespace rt
