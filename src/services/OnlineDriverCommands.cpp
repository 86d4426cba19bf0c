/*
 * Adds one getter and one command, both named "online", to the driver. Their lambdas keep the
 * plain pointers and the driver reference given here, so those objects must live as long as the
 * driver can run them. A command returns an empty string on success and an error text otherwise.
 */
#include "services/OnlineDriverCommands.h"

#include <memory>
#include <string>

#include "platform/driver/Driver.h"
#include "platform/services/online/OnlineSession.h"
#include "platform/services/online/ServerCloudKeyValueStore.h"
#include "platform/services/online/ServerGameService.h"

namespace {
// How long `online code` steps frames for the server's answer.
constexpr int OnlineDriverCodeFrames = 600;
}  // namespace

void AddOnlineDriverCommands(rt::Driver& driver, rt::OnlineSession* session, rt::CloudKeyValueStore* cloud,
                             rt::ServerGameService* gameService) {
    // Null when cloud is null or is another kind of store; the getter then leaves out the two
    // cloud entries.
    auto* serverCloud = dynamic_cast<rt::ServerCloudKeyValueStore*>(cloud);
    driver.AddGetter("online", [session, serverCloud, gameService] {
        if (session == nullptr) return nlohmann::ordered_json();
        const rt::OnlineSession::AccountView account = session->Account();
        nlohmann::ordered_json online = {{"registered", account.registered},
                                         {"connected", account.connected},
                                         {"playerId", account.playerId},
                                         {"deviceId", account.deviceId}};
        if (serverCloud != nullptr) {
            online["serverCopy"] = serverCloud->HasServerCopy();
            online["unsentCloud"] = serverCloud->UnsentCount();
        }
        if (gameService != nullptr) online["queuedScores"] = gameService->QueuedScoreCount();
        return online;
    });
    driver.AddCommand(
        "online", [session, &driver](const std::vector<std::string>& args, nlohmann::ordered_json& reply) {
            if (session == nullptr) return std::string("online needs the server backend (--server URL)");
            if (args.size() == 2 && args[0] == "link") {
                // Returns without waiting for the outcome, unlike `online code`.
                session->Link(args[1]);
                return std::string();
            }
            if (args.size() != 1 || args[0] != "code") return std::string("online takes: code, link CODE");
            // Shared with the callback because the answer may come after the loop below has given
            // up and this call has returned. The bool tells "answered" apart from "answered with
            // an empty code".
            auto answer = std::make_shared<std::pair<bool, std::string>>(false, std::string());
            auto error = std::make_shared<std::string>();
            session->RequestLinkCode([answer, error](const std::string& code, const std::string& why) {
                *answer = {true, code};
                *error = why;
            });
            // Stepping frames lets the session work while the command waits. It stops at the first
            // answer, so one given inside RequestLinkCode costs no frame, and after 600 frames it
            // gives up.
            for (int i = 0; i < OnlineDriverCodeFrames && !answer->first; ++i)
                driver.StepFrames(1);
            if (!answer->first) return std::string("the server did not answer with a link code");
            // An empty code means the request was refused or failed, and the error holds the
            // reason.
            if (answer->second.empty()) return "no link code: " + *error;
            reply["code"] = answer->second;
            return std::string();
        });
}
