#pragma once
// A Unix socket of the test's own that takes every connection and never says a word: a session
// bus that hangs whoever waits for it to answer.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace daily_test {

class MuteBusSocket {
public:
    explicit MuteBusSocket(const std::string& path) : path_(path) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (listener_ < 0 || path.size() >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ::unlink(path.c_str());
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0)
            return;
        listening_ = true;
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd waiting{listener_, POLLIN, 0};
                if (::poll(&waiting, 1, 20) > 0) {
                    const int taken = ::accept(listener_, nullptr, nullptr);
                    if (taken >= 0) {
                        taken_.push_back(taken);
                        ++accepted_;
                    }
                }
            }
        });
    }
    ~MuteBusSocket() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : taken_)
            ::close(fd);
        if (listener_ >= 0) ::close(listener_);
        ::unlink(path_.c_str());
    }
    bool listening() const { return listening_; }
    std::string address() const { return "unix:path=" + path_; }
    // How many connections it took (and left hanging).
    int accepted() const { return accepted_; }

private:
    std::string path_;
    int listener_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> taken_;
    std::thread thread_;
};

}  // namespace daily_test
