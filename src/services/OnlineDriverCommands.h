#pragma once
// The driver's words for the online backend: `get online` (the connection, the account and what
// waits to be sent; null with the local services), `online code` (asks the server for a link
// code and steps frames until it answers) and `online link CODE`.
namespace rt {
class Driver;
class OnlineSession;
class CloudKeyValueStore;
class ServerGameService;
}  // namespace rt

void AddOnlineDriverCommands(rt::Driver& driver, rt::OnlineSession* session, rt::CloudKeyValueStore* cloud,
                             rt::ServerGameService* gameService);
