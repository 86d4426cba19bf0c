#pragma once
// The automation driver: one command per line in, one JSON object per line out.
//   frames N          steps N frames
//   wait SECONDS      steps frames until that much unscaled time has passed
//   get NAME...       answers the named values, stepping no frame; a value that is asked
//                     about something (get text Score) takes the rest of the line as its subject
//   quit              ends the session
// Subsystems add their own commands and named values. An unknown or malformed command answers
// {"ok":false,"error":"..."} and the game goes on.
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;

// Told around every frame the driver steps, whichever command steps it (the bot's report times
// the frames and counts their allocations with it).
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void BeforeStep() = 0;
    virtual void AfterStep() = 0;
};

class Driver {
public:
    using Getter = std::function<nlohmann::ordered_json()>;
    // Fills `reply` (already {"ok":true}) or returns an error text.
    using Command =
        std::function<std::string(const std::vector<std::string>& args, nlohmann::ordered_json& reply)>;

    // A value about a subject (an element's name): fills `value` or returns an error text.
    using SubjectGetter =
        std::function<std::string(const std::string& subject, nlohmann::ordered_json& value)>;

    explicit Driver(Engine& engine);

    void AddGetter(const std::string& name, Getter getter);
    void AddSubjectGetter(const std::string& name, SubjectGetter getter);
    void AddCommand(const std::string& name, Command command);

    // Runs one line and returns the reply line (without the newline).
    std::string Execute(std::string_view line);
    // The same reply as JSON, for a caller in this program (the bot): no text in between.
    nlohmann::ordered_json Answer(std::string_view line);
    // Reads lines until "quit" or the end of the input; returns 0.
    int Run(std::istream& in, std::ostream& out);
    bool QuitRequested() const { return quit_; }

    // Steps frames for `seconds` of unscaled time.
    void StepSeconds(double seconds);
    void StepFrames(long long frames);

    // One observer at a time (null: none); not owned.
    void SetStepObserver(StepObserver* observer) { stepObserver_ = observer; }

private:
    void StepOnce();

    Engine& engine_;
    std::map<std::string, Getter, std::less<>> getters_;
    std::map<std::string, SubjectGetter, std::less<>> subjectGetters_;
    std::map<std::string, Command, std::less<>> commands_;
    bool quit_ = false;
    StepObserver* stepObserver_ = nullptr;
};

// Splits a command line at blanks; a part in double quotes keeps its blanks.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace rt
