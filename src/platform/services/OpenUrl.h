#pragma once
// Opens an outside web address (a store page, the studio's site) in the player's browser.
//
// Only http:// and https:// addresses with a host are opened. Anything else is refused with an
// error line saying what was wrong, and the call returns false: other schemes (file:,
// javascript:, mailto:, a custom app scheme), a bare path, an empty host, and any address holding
// a space, a control character or a byte outside printable ASCII (a well-formed address is
// percent-encoded ASCII; this also keeps out invisible Unicode controls that disguise a link).
//
// Where it goes: with a real window the address is handed to the desktop (SDL_OpenURL). Without
// one (a headless run, the offscreen video driver, or no running engine at all, as in unit
// tests) no browser is ever started: the address is logged at information level and the call
// counts as done. While an OpenUrlRecorder lives, accepted addresses go to it instead, so tests
// see what would have been opened.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// True when the address was accepted and handed on (or recorded, or logged when headless).
bool OpenUrl(const std::string& url);

// Why OpenUrl would refuse this address; empty when it would open it.
std::string OpenUrlRefusal(std::string_view url);

// Records accepted addresses instead of opening them while it lives (the newest one wins).
class OpenUrlRecorder {
public:
    OpenUrlRecorder();
    ~OpenUrlRecorder();
    OpenUrlRecorder(const OpenUrlRecorder&) = delete;
    OpenUrlRecorder& operator=(const OpenUrlRecorder&) = delete;

    const std::vector<std::string>& Urls() const { return urls_; }
    void Record(const std::string& url) { urls_.push_back(url); }

private:
    std::vector<std::string> urls_;
    OpenUrlRecorder* previous_ = nullptr;
};

}  // namespace rt
