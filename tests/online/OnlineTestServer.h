#pragma once
// A real redis-server and a real road-trot-server, as child processes on free loopback ports,
// for the tests of the game's online backend (the server's own tests start Redis the same way).
// Each can be stopped and started again on the same port, as an outage and its end; Redis keeps
// its data in an append-only file across that, as a deployed one does.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ReadWholeFile.h"
#include "platform/services/online/HttpClient.h"
#include "support/ShellCommand.h"

namespace rt::test {

inline bool OnlineTestPortFree(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

inline int OnlineTestFreePort() {
    static std::mt19937 draw(
        static_cast<unsigned>(getpid()) * 7919u +
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Below the kernel's ephemeral range (32768 and up): while the server is stopped, the
        // game's connection attempts take ports from that range, and one could take the
        // server's own port and keep it from starting again. 23000 to 29999: the server's own
        // tests take 20000 to 22699 and their cluster bus ports 30000 to 32699.
        const int port = 23000 + static_cast<int>(draw() % 7000);
        if (OnlineTestPortFree(port)) return port;
    }
    throw std::runtime_error("no free loopback port");
}

inline bool OnlineTestAccepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// One child process, its output to `logFile`; killed with the test.
class OnlineTestProcess {
public:
    void Start(std::vector<std::string> args, const std::string& logFile) {
        // Everything the child needs is made before the fork: the game's threads are running
        // by then, and a child of a threaded process may only make async-signal-safe calls
        // (an allocation could wait forever for a lock another thread held).
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const char* logPath = logFile.c_str();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devNull = open("/dev/null", O_RDWR);
            const int log = open(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(devNull, 0);
            dup2(log, 1);
            dup2(log, 2);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    bool Running() const { return pid_ > 0; }
    ~OnlineTestProcess() { Stop(); }

private:
    pid_t pid_ = -1;
};

class OnlineTestServer {
public:
    OnlineTestServer()
        : folder_(
              (std::filesystem::temp_directory_path() / ("rt-online-" + std::to_string(getpid()))).string()) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        redisPort_ = OnlineTestFreePort();
        do {
            serverPort_ = OnlineTestFreePort();
        } while (serverPort_ == redisPort_);
        StartRedis();
        StartServer();
    }
    ~OnlineTestServer() {
        server_.Stop();
        redis_.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(serverPort_); }
    int RedisPort() const { return redisPort_; }

    void StartRedis() {
        const char* binary = std::getenv("RT_REDIS_SERVER");
        redis_.Start({binary && *binary ? binary : "redis-server", "--port", std::to_string(redisPort_),
                      "--bind", "127.0.0.1", "--save", "", "--appendonly", "yes", "--dir", folder_},
                     folder_ + "/redis.log");
        WaitUntilAccepting(redisPort_, "redis-server", folder_ + "/redis.log");
    }
    void StopRedis() { redis_.Stop(); }
    void StartServer() {
        server_.Start({RT_SERVER_BINARY, "--port", std::to_string(serverPort_), "--redis",
                       "127.0.0.1:" + std::to_string(redisPort_), "--quiet"},
                      folder_ + "/server.log");
        WaitUntilAccepting(serverPort_, "road-trot-server", folder_ + "/server.log");
    }
    void StopServer() { server_.Stop(); }

    // redis-cli's answer to `command` (words separated by spaces), one value a line.
    std::string Redis(const std::string& command) const {
        return RunShell("redis-cli -p " + std::to_string(redisPort_) + " " + command).out;
    }

private:
    // Throws, with the end of the program's log, when nothing accepts on `port` within 10 s.
    static void WaitUntilAccepting(int port, const char* what, const std::string& log) {
        for (int i = 0; i < 500; ++i) {
            if (OnlineTestAccepts(port)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string text, why;
        if (!ReadWholeFile(log, 1 << 20, text, why)) text = why;
        if (text.size() > 4000) text = text.substr(text.size() - 4000);
        throw std::runtime_error(std::string(what) + " did not start on port " + std::to_string(port) +
                                 "; its log:\n" + text);
    }

    std::string folder_;
    int redisPort_ = 0, serverPort_ = 0;
    OnlineTestProcess redis_, server_;
};

// A blocking request through the game's own client (the tests' way to act as another device).
inline std::pair<long, nlohmann::json> OnlineTestFetch(HttpClient& http, const std::string& method,
                                                       const std::string& url,
                                                       const nlohmann::json* body = nullptr,
                                                       const std::string& token = "") {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.bearerToken = token;
    if (body != nullptr) request.body = body->dump();
    auto answer = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> future = answer->get_future();
    http.Send(std::move(request),
              [answer](HttpResponse&& response) { answer->set_value(std::move(response)); });
    if (future.wait_for(std::chrono::seconds(15)) != std::future_status::ready) return {0, nullptr};
    HttpResponse response = future.get();
    return {response.status, nlohmann::json::parse(response.body, nullptr, false)};
}

}  // namespace rt::test
