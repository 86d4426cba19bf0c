#include "platform/services/JsonLinesAnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace rt {
namespace {

// Room for the longest line the game sends (a bought character's name is the longest value),
// so that formatting never grows the buffer.
constexpr std::size_t LineCapacity = 1024;

void AppendFormatted(std::string& out, const char* text, int length) {
    if (length > 0) out.append(text, static_cast<std::size_t>(length));
}

// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    unsigned code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// `text` as a JSON string: quotes, backslashes and control bytes escaped; a byte that is not
// part of well-formed UTF-8 becomes U+FFFD, so that every line is valid JSON.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            AppendFormatted(out, escaped, std::snprintf(escaped, sizeof escaped, "\\u%04x", c));
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
}

void AppendUtcTime(std::string& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    char text[40];
    AppendFormatted(out, text,
                    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                  utc.tm_sec, static_cast<int>(now.tv_nsec / 1000000)));
}

// 128 random bits in hex: one id for every line of this run.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

}  // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string dataDirectory, int64_t rotateBytes)
    : directory_(std::move(dataDirectory)),
      path_(directory_ + "/" + FileName),
      previousPath_(directory_ + "/" + PreviousFileName),
      rotateBytes_(rotateBytes),
      sessionId_(NewSessionId()) {
    line_.reserve(LineCapacity);
}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
    if (fixThread_.joinable()) fixThread_.join();
}

int JsonLinesAnalyticsService::OpenForAppend(const std::string& path, std::string& why) {
    RegularFile file;
    if (!file.Open(path, FileAccess::Append, why, 0600)) return -1;
    return file.Release();
}

AnalyticsDependencyStatus JsonLinesAnalyticsService::CheckDependencies() {
    struct stat info {};
    if (::stat(directory_.c_str(), &info) != 0)
        return errno == ENOENT ? AnalyticsDependencyStatus::UnavailableMissing
                               : AnalyticsDependencyStatus::UnavailableOther;
    if (!S_ISDIR(info.st_mode) || ::access(directory_.c_str(), W_OK | X_OK) != 0)
        return AnalyticsDependencyStatus::UnavailableNotWritable;
    return AnalyticsDependencyStatus::Available;
}

void JsonLinesAnalyticsService::FixDependenciesAsync(std::function<void()> done) {
    // One fix at a time: a second request waits for the first one's answer.
    if (fixThread_.joinable()) {
        fixDone_ = std::move(done);
        return;
    }
    fixDone_ = std::move(done);
    fixFinished_ = false;
    fixThread_ = std::thread([this] {
        std::error_code error;  // the answer is the check that follows, not this code
        std::filesystem::create_directories(directory_, error);
        fixFinished_ = true;
    });
}

void JsonLinesAnalyticsService::Poll() {
    if (!fixThread_.joinable() || !fixFinished_) return;
    fixThread_.join();
    std::function<void()> done = std::move(fixDone_);
    fixDone_ = nullptr;
    if (done) done();
}

void JsonLinesAnalyticsService::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    if (!enabled) return;
    while (!queue_.empty()) {
        Append(queue_.front());
        queue_.pop_front();
    }
    if (droppedFromQueue_ > 0) {
        Log::Warning("analytics: " + std::to_string(droppedFromQueue_) +
                     " events were dropped before the service was ready (it keeps " +
                     std::to_string(MaxQueuedEvents) + ")");
        droppedFromQueue_ = 0;
    }
}

void JsonLinesAnalyticsService::LogEvent(std::string_view eventName,
                                         std::initializer_list<AnalyticsParameter> parameters) {
    FormatLine(eventName, parameters);
    if (collectionEnabled_) {
        Append(line_);
    } else if (queue_.size() < MaxQueuedEvents) {
        queue_.push_back(line_);
    } else {
        ++droppedFromQueue_;
    }
}

void JsonLinesAnalyticsService::FormatLine(std::string_view eventName,
                                           std::initializer_list<AnalyticsParameter> parameters) {
    std::string& out = line_;
    out.clear();
    out += "{\"time\":\"";
    AppendUtcTime(out);
    out += "\",\"session\":\"";
    out += sessionId_;
    out += "\",\"event\":";
    AppendJsonString(out, eventName);
    out += ",\"params\":{";
    bool first = true;
    for (const AnalyticsParameter& parameter : parameters) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, parameter.name);
        out += ':';
        char number[40];
        if (const auto* text = std::get_if<std::string_view>(&parameter.value)) {
            AppendJsonString(out, *text);
        } else if (const auto* integer = std::get_if<int64_t>(&parameter.value)) {
            AppendFormatted(out, number, std::snprintf(number, sizeof number, "%" PRId64, *integer));
        } else if (const auto* real = std::get_if<double>(&parameter.value); real && std::isfinite(*real)) {
            AppendFormatted(out, number, std::snprintf(number, sizeof number, "%.17g", *real));
        } else {
            out += "null";  // JSON has no infinity or NaN
        }
    }
    out += "}}\n";
}

bool JsonLinesAnalyticsService::Append(std::string_view line) {
    std::string why;
    int fd = OpenForAppend(path_, why);
    if (fd < 0) {
        ReportFailure("cannot open", why);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ReportFailure("cannot read the size of", errno);
        ::close(fd);
        return false;
    }
    if (info.st_size > 0 && info.st_size + static_cast<off_t>(line.size()) > rotateBytes_) {
        ::close(fd);
        if (::rename(path_.c_str(), previousPath_.c_str()) != 0) {
            ReportFailure("cannot rotate", errno);
            return false;
        }
        fd = OpenForAppend(path_, why);
        if (fd < 0) {
            ReportFailure("cannot open", why);
            return false;
        }
        if (::fstat(fd, &info) != 0) {
            ReportFailure("cannot read the size of", errno);
            if (fd >= 0) ::close(fd);
            return false;
        }
    }
    const bool written = WriteWhole(fd, line, info.st_size);
    ::close(fd);
    if (written && failing_) {
        Log::Info("analytics: writing to " + path_ + " again; " + std::to_string(lostWhileFailing_) +
                  " events were lost meanwhile");
        failing_ = false;
        lostWhileFailing_ = 0;
    }
    return written;
}

bool JsonLinesAnalyticsService::WriteWhole(int fd, std::string_view line, off_t lineStart) {
    const WriteFunction write = writeFunction_ != nullptr ? writeFunction_ : &::write;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t count = write(fd, line.data() + done, line.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        const int error = count < 0 ? errno : ENOSPC;
        // Part of the line may be in the file: cut it back, so the next line starts clean.
        if (done > 0 && ::ftruncate(fd, lineStart) != 0)
            Log::Error("analytics: a torn line in " + path_ + " could not be removed (" +
                       std::strerror(errno) + ")");
        ReportFailure("cannot write to", error);
        return false;
    }
    return true;
}

void JsonLinesAnalyticsService::ReportFailure(const char* what, int error) {
    ReportFailure(what, failing_ ? std::string() : std::string(std::strerror(error)));
}

void JsonLinesAnalyticsService::ReportFailure(const char* what, const std::string& reason) {
    ++lostWhileFailing_;
    if (failing_) return;  // once: a full disk would otherwise repeat this at every event
    failing_ = true;
    Log::Warning(std::string("analytics: ") + what + " " + path_ + " (" + reason +
                 "); events are dropped until it can be written");
}

}  // namespace rt
