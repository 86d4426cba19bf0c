#include "platform/core/Log.h"

#include <cstdio>

namespace rt {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink = &Log::DefaultSink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
// The length of the well-formed UTF-8 sequence at `text[i]` that is safe to show on a terminal,
// or 0: control bytes (C0 but line feed and tab, DEL, and the C1 controls a terminal also obeys),
// stray continuation bytes, overlong forms, surrogates and truncated sequences.
size_t PrintableSequenceAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
    const unsigned lead = byte(i);
    // Line breaks and tabs of the game's own multi-line messages pass; they move no cursor.
    if (lead == '\n' || lead == '\t') return 1;
    if (lead < 0x20 || lead == 0x7f) return 0;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned min = 0;
    unsigned codePoint = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, min = 0x80, codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, min = 0x800, codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned next = byte(i + k);
        if ((next & 0xc0) != 0x80) return 0;
        codePoint = codePoint << 6 | (next & 0x3f);
    }
    if (codePoint < min || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    if (codePoint >= 0x80 && codePoint <= 0x9f) return 0;
    return length;
}

}  // namespace

std::string Log::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = PrintableSequenceAt(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        static const char digits[] = "0123456789abcdef";
        const auto bits = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += digits[bits >> 4];
        out += digits[bits & 0xf];
    }
    return out;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    auto& sink = CurrentSink();
    if (!sink) return;
    // Text from files and the command line reaches these lines: a terminal escape or a broken
    // byte in it must not act on the player's terminal or spoil the log.
    for (size_t i = 0; i < message.size();) {
        const size_t length = PrintableSequenceAt(message, i);
        if (length == 0) {
            sink(level, Escaped(message));
            return;
        }
        i += length;
    }
    sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

void Log::DefaultSink(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : lines_)
        count += line.level == level ? 1 : 0;
    return count;
}

}  // namespace rt
