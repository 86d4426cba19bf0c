#pragma once
// The whole game: owns the engine, the scene and the services every manager stands on, loads the
// splash scene and lets it boot the rest. Each test builds a fresh Game, so nothing leaks from
// one test to the next.
#include <memory>
#include <string>

#include "platform/loop/Application.h"
#include "platform/loop/Backend.h"
#include "platform/loop/Engine.h"

namespace rt {
class AnalyticsService;
class CloudKeyValueStore;
class Driver;
class LocalClock;
class LocalNotificationService;
class GameService;
class JsonLinesAnalyticsService;
class GameServicePlatform;
class EmbeddedGameService;
class ShareService;
class SocialService;
class SimAdNetworkA;
class SimAdNetworkB;
class SimAdSystem;
class PhysicsWorld;
class Resources;
class SceneLoader;
class SceneManager;
class TypeRegistry;
class UiSystem;
class OnlineSession;
class ServerGameService;
class ServerAnalyticsService;
}  // namespace rt
class KZDataManager;
class RunLengthClock;

struct GameOptions {
    std::string dataDir;   // empty: the player's data directory
    std::string cloudDir;  // empty: the local cloud beside it
    // The game service to report to, owned by the caller (tests); null: the game's own.
    rt::GameService* gameService = nullptr;
    // The platform's game service the game service manager talks to, owned by the caller
    // (tests); null: the embedded one of this machine.
    rt::GameServicePlatform* gameServicePlatform = nullptr;
    // --name NAME: the player's display name on the leaderboards; empty: the one this profile has.
    std::string playerName;
    // Where shares are saved; empty: the player's pictures folder.
    std::string picturesDir;
    // False: build the services and the scene machinery but load no scene (tests that build
    // their own objects).
    bool boot = true;
    // The calendar clock the whole game reads (null: this machine's); must outlive the Game.
    const rt::LocalClock* clock = nullptr;
    // Where reminders are shown: the D-Bus address of a bus with a desktop notification service,
    // empty for the session bus, "none" for no desktop at all (they show in the game).
    std::string notificationBus;
    std::string language;           // --lang CODE; empty: the remembered one, else the desktop's
    bool useDesktopLocale = false;  // the player's game (not tests) follows the desktop's language
    // The desktop asks for less motion (read by the app, never by tests): reduced motion is on
    // until the player sets it.
    bool desktopReducedMotion = false;
    // The simulated ad networks load only when told (the driver's "ads" commands): tests.
    bool adsManual = false;
    // The online services: "local" (the embedded ones) or "server" (road-trot-server at
    // serverUrl); empty: the settings' services.backend and services.serverUrl.
    std::string onlineBackend;
    std::string serverUrl;
    // --link CODE: join the player who showed this code on another machine (server backend).
    std::string linkCode;
};

class Game : private rt::ApplicationListener {
public:
    Game(std::unique_ptr<rt::Backend> backend, GameOptions options = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    rt::Engine& GetEngine() { return engine_; }
    rt::Resources& GetResources() { return *resources_; }
    rt::TypeRegistry& GetRegistry() { return *registry_; }
    rt::SceneLoader& GetLoader() { return *loader_; }
    rt::UiSystem& GetUi() { return *ui_; }
    KZDataManager& GetData() { return *data_; }
    // The embedded game service (null when a test brought its own).
    rt::EmbeddedGameService* GetEmbeddedGameService() { return embeddedGameService_.get(); }
    rt::CloudKeyValueStore& GetCloud() { return *cloud_; }
    // The connection to road-trot-server (null with the local backend).
    rt::OnlineSession* GetOnlineSession() { return online_.get(); }
    rt::ServerGameService* GetServerGameService() { return serverGameService_.get(); }

    // The driver's game vocabulary: key, get state/nextState/panels/lure/..., tap.
    void AddDriverCommands(rt::Driver& driver);

private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    rt::Engine engine_;
    std::unique_ptr<rt::Resources> resources_;
    std::unique_ptr<rt::TypeRegistry> registry_;
    std::unique_ptr<rt::SceneLoader> loader_;
    std::unique_ptr<rt::SceneManager> scenes_;
    std::unique_ptr<rt::UiSystem> ui_;
    std::unique_ptr<rt::PhysicsWorld> physics_;
    // The services that ride on it go before it (each stops its network thread first).
    std::unique_ptr<rt::OnlineSession> online_;
    std::unique_ptr<RunLengthClock> runLength_;
    std::unique_ptr<rt::CloudKeyValueStore> cloud_;
    std::unique_ptr<rt::GameService> gameService_;
    std::unique_ptr<rt::JsonLinesAnalyticsService> analytics_;
    std::unique_ptr<rt::EmbeddedGameService> embeddedGameService_;
    std::unique_ptr<rt::ServerGameService> serverGameService_;
    std::unique_ptr<rt::ServerAnalyticsService> serverAnalytics_;
    std::unique_ptr<rt::ShareService> share_;
    std::unique_ptr<rt::SocialService> social_;
    std::unique_ptr<rt::LocalNotificationService> notifications_;
    // The system outlives the networks, whose ad objects it ticks.
    std::unique_ptr<rt::SimAdSystem> adSystem_;
    std::unique_ptr<rt::SimAdNetworkA> adNetworkA_;
    std::unique_ptr<rt::SimAdNetworkB> adNetworkB_;
    std::unique_ptr<KZDataManager> data_;
};
