#pragma once
// The one logger of the game: three levels, one sink. Tests swap the sink to read what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink (stderr by default); returns the previous one so a test can restore it.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (the bot and the driver keep stdout clean with Warning).
    static void SetMinimumLevel(LogLevel level);
    static void DefaultSink(LogLevel level, std::string_view message);
    // `text` with every control byte (but line feed and tab) and every byte that is not part of
    // well-formed UTF-8 written as \xNN, as each line is before it reaches the sink.
    static std::string Escaped(std::string_view text);
};

// Collects every line said while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace rt
