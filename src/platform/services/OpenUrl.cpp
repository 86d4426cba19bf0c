/*
 * Checks a web address and then sends it to exactly one place: the active recorder, the log, or
 * the desktop's browser. OpenUrl runs OpenUrlRefusal first, so the later steps can rely on
 * printable ASCII, an http or https scheme and a host. Recorders form a chain through previous_,
 * with currentRecorder pointing at its newest member.
 */
#include "platform/services/OpenUrl.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace rt {
namespace {

// Longest part of a refused address quoted in the error line.
constexpr std::size_t kQuotedLength = 120;

OpenUrlRecorder* currentRecorder = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address as it can be shown in a log line: unprintable bytes as \xNN, cut when long.
std::string Quoted(std::string_view url) {
    std::string out = "\"";
    for (std::size_t i = 0; i < url.size() && i < kQuotedLength; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Quotes and backslashes are escaped too, so the end of the quoted address stays clear in
        // the log. Byte 0xE9 becomes \xE9, four characters for one, so the result can be longer
        // than kQuotedLength.
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kQuotedLength) out += "...";
    return out + "\"";
}

// The desktop has a browser to hand the address to: a real window, not a headless run.
bool HasDesktop() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine->GetBackend().IsHeadless()) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

std::string OpenUrlRefusal(std::string_view url) {
    if (url.empty()) return "the address is empty";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == ' ') return "it holds a space at position " + std::to_string(i);
        if (c < 0x20 || c == 0x7f) return "it holds a control character at position " + std::to_string(i);
        if (c >= 0x80) return "it holds a byte outside printable ASCII at position " + std::to_string(i);
    }
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http:// and https:// addresses are opened";
    }
    std::string_view authority = url.substr(schemeLength);
    // The authority ends at the first slash, question mark or hash, and is cut there first so that
    // an @ in the path is not taken for the end of a user name. "me@[::1]:80" then loses "me@" and
    // gives the host "::1", "host:8080" gives "host", and ":80" gives an empty host, which is
    // refused.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "it names no host";
    return {};
}

bool OpenUrl(const std::string& url) {
    if (const std::string why = OpenUrlRefusal(url); !why.empty()) {
        Log::Error("OpenUrl: refused " + Quoted(url) + ": " + why +
                   " (only http:// and https:// web addresses are opened)");
        return false;
    }
    // Comes after the check and before the desktop test, so a recorder sees accepted addresses
    // only, and sees them in headless runs too.
    if (currentRecorder != nullptr) {
        currentRecorder->Record(url);
        return true;
    }
    if (!HasDesktop()) {
        Log::Info("OpenUrl: no browser in this run; the address was " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("OpenUrl: the desktop could not open " + Quoted(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// The recorder active so far is remembered before this one takes over, which lets them nest.
OpenUrlRecorder::OpenUrlRecorder() : previous_(currentRecorder) {
    currentRecorder = this;
}

// Recorders must be destroyed newest first: one that is not current leaves the chain untouched,
// and a newer one would still point back to it.
OpenUrlRecorder::~OpenUrlRecorder() {
    if (currentRecorder == this) currentRecorder = previous_;
}

}  // namespace rt
