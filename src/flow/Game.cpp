/*
 * Wires up a whole game: the constructor creates the engine modules and services, publishes
 * several of them as process-wide current instances and, if asked, loads the splash scene last.
 * One early choice, whether GameOnlineServerUrl returns an address, decides between the
 * server-backed and the local cloud, game service and analytics. After that the code here runs on
 * quit, on pause and through the driver's commands. The destructor undoes the wiring by hand,
 * because the engine and the current-instance slots would otherwise keep pointing at destroyed
 * services.
 */
#include "flow/Game.h"

#include <filesystem>

#include "ads/AdDriverCommands.h"
#include "data/KZDataManager.h"
#include "flow/FlowDataLink.h"
#include "flow/GameTypes.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "flow/KZUISplashPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/DBusDesktopNotifier.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "platform/services/EmbeddedSocialService.h"
#include "platform/services/JsonLinesAnalyticsService.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/Localization.h"
#include "platform/services/SimAdNetworkA.h"
#include "platform/services/SimAdNetworkB.h"
#include "platform/services/SimAdSystem.h"
#include "platform/services/online/OnlineSession.h"
#include "platform/services/online/ServerAnalyticsService.h"
#include "platform/services/online/ServerCloudKeyValueStore.h"
#include "platform/services/online/ServerGameService.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/UiDriverCommands.h"
#include "platform/ui/UiSystem.h"
#include "services/GameServiceDriverCommands.h"
#include "services/KZGameServiceReports.h"
#include "services/KZGameServiceScreens.h"
#include "services/OnlineDriverCommands.h"
#include "services/RunLengthClock.h"
#include "services/SoundDriverCommands.h"
#include "stage/StageDriverCommands.h"
#include "traffic/TrafficDriverCommands.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/settings/AccessOptions.h"
#include "world/WorldDriverCommands.h"

namespace {
// Cloud values the game could not write before it closed, for the next start.
constexpr const char* CloudKeepFileName = "CloudPending.json";

// The server's address when the game plays online; empty: the embedded services. A setting
// that names neither backend, or the server without an address, is said and plays locally.
std::string GameOnlineServerUrl(const GameOptions& options) {
    const rt::Settings& settings = rt::Settings::Current();
    std::string backend = options.onlineBackend;
    // The option beats the setting: with onlineBackend "local" and services.backend "server" the
    // game plays locally and logs nothing.
    if (backend.empty() && settings.Has("services.backend")) backend = settings.String("services.backend");
    if (backend.empty() || backend == "local") return std::string();
    if (backend != "server") {
        rt::Log::Error("services.backend \"" + backend +
                       "\" is neither \"local\" nor \"server\"; the game uses its local services");
        return std::string();
    }
    std::string url = options.serverUrl;
    if (url.empty() && settings.Has("services.serverUrl")) url = settings.String("services.serverUrl");
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        rt::Log::Error("services.backend is \"server\" but services.serverUrl (\"" + url +
                       "\") is no http:// or https:// address; the game uses its local services");
        return std::string();
    }
    return url;
}
}  // namespace

Game::Game(std::unique_ptr<rt::Backend> backend, GameOptions options)
    : engine_(std::move(backend)),
      resources_(std::make_unique<rt::Resources>(rt::Resources::DefaultRoots())),
      registry_(std::make_unique<rt::TypeRegistry>()),
      loader_(std::make_unique<rt::SceneLoader>(*resources_, *registry_)),
      scenes_(std::make_unique<rt::SceneManager>(*loader_, engine_.Root())),
      ui_(std::make_unique<rt::UiSystem>()),
      physics_(std::make_unique<rt::PhysicsWorld>()) {
    // The loader works from this registry, so the game's types have to be in it before the splash
    // scene loads at the end.
    RegisterGameTypes(*registry_);
    // The texts before any scene: every bound text finds its language when it loads.
    rt::Localization& localization = rt::Localization::Current();
    // The localization object is shared by the whole process, so it is emptied before this game's
    // texts go in.
    localization.Clear();
    localization.Load(*resources_);
    localization.ChooseFirst(options.language, options.useDesktopLocale);
    AccessOptions::Current().Reset(options.desktopReducedMotion);
    engine_.AddModule(physics_.get());
    engine_.AddModule(ui_.get());
    engine_.AddModule(scenes_.get());
    // The listener is registered before data_ exists, which is why the quit and pause handlers
    // test data_ for null.
    engine_.GetApplication().AddListener(this);

    const std::string dataDir = rt::DataDirectory::Resolve(options.dataDir);
    const std::string cloudDir =
        options.cloudDir.empty() ? rt::DataDirectory::DefaultCloud() : options.cloudDir;
    // Each write in the shared cloud names the profile (the data folder) that made it.
    std::error_code absoluteError;
    // The error_code overload does not throw; when the path cannot be made absolute it gives an
    // empty one. lexically_normal then folds the dots without touching the disk:
    // "/home/a/../b/save" becomes "/home/b/save", so both spellings name the same profile.
    // Symbolic links are not resolved, so a folder reached through a link counts as another
    // profile.
    const std::filesystem::path profile =
        std::filesystem::absolute(dataDir, absoluteError).lexically_normal();
    const std::string serverUrl = GameOnlineServerUrl(options);
    if (!serverUrl.empty()) {
        online_ = std::make_unique<rt::OnlineSession>(dataDir, serverUrl);
        rt::OnlineSession::SetCurrent(online_.get());
        // The code is handed over well before Start(), so the session has it by the time it begins
        // to talk.
        if (!options.linkCode.empty()) online_->Link(options.linkCode);
        cloud_ = std::make_unique<rt::ServerCloudKeyValueStore>(*online_);
        runLength_ = std::make_unique<RunLengthClock>();
        // The captured raw pointer stays good for the clock's whole life: online_ is declared
        // before runLength_, so it is destroyed after it.
        runLength_->playing = [session = online_.get()](bool inPlay) { session->HoldAnswers(inPlay); };
        engine_.AddModule(runLength_.get());
        engine_.AddModule(online_.get());
    } else {
        if (!options.linkCode.empty())
            rt::Log::Error(
                "--link needs the server backend (services.backend \"server\"); the code is not used");
        auto cloud = std::make_unique<rt::LocalCloudKeyValueStore>(
            cloudDir, profile.string(), rt::DataDirectory::Join(dataDir, CloudKeepFileName));
        // The mirror writes go to the local cloud from the first one on.
        cloud->Open();
        cloud_ = std::move(cloud);
    }
    // Built even when the caller brings a game service; data_ is then given the caller's and this
    // one stays idle.
    gameService_ = std::make_unique<KZGameServiceReports>();
    // Only a reference is taken, and its address becomes the process-wide clock further down. That
    // is why a caller's clock has to live as long as the Game.
    const rt::LocalClock& clock = options.clock ? *options.clock : rt::LocalClock::System();
    // A platform from the caller beats both backends: neither service is built then, even with an
    // online session running. Otherwise exactly one is made, the server's with a session and the
    // embedded one without.
    if (options.gameServicePlatform == nullptr && online_) {
        // runLength_ is set whenever online_ is, so the captured pointer is not null here. It is
        // also declared before serverGameService_ and therefore outlives the service that calls
        // this function.
        serverGameService_ =
            MakeServerGameService(*online_, [clock = runLength_.get()] { return clock->Milliseconds(); });
        if (!options.playerName.empty() && !serverGameService_->SetLocalPlayerDisplayName(options.playerName))
            rt::Log::Error("--name \"" + options.playerName + "\" leaves no name to show");
    } else if (options.gameServicePlatform == nullptr) {
        embeddedGameService_ =
            MakeEmbeddedGameService(cloudDir, rt::DataDirectory::Resolve(options.dataDir), clock);
        if (!options.playerName.empty() && !embeddedGameService_->SetPlayerName(options.playerName))
            rt::Log::Error("--name \"" + options.playerName +
                           "\" leaves no name to show; the profile keeps \"" +
                           embeddedGameService_->PlayerName() + "\"");
        engine_.AddModule(embeddedGameService_.get());
    }
    // The later lines override the earlier ones: embedded, then server, then the caller's. The
    // branches above leave one of the three set on each path.
    rt::GameServicePlatform* platformService = embeddedGameService_.get();
    if (serverGameService_) platformService = serverGameService_.get();
    if (options.gameServicePlatform != nullptr) platformService = options.gameServicePlatform;
    rt::GameServicePlatform::SetCurrent(platformService);
    rt::LocalClock::SetCurrent(&clock);
    share_ = std::make_unique<rt::LocalShareService>(options.picturesDir);
    social_ = std::make_unique<rt::EmbeddedSocialService>();
    // The data manager is handed the cloud, a game service and the clock, so all of these have to
    // exist by now. Its member is declared last, so it is destroyed before cloud_ and
    // gameService_. Moving the declaration up would turn that order round.
    data_ = std::make_unique<KZDataManager>(
        dataDir, *cloud_, options.gameService != nullptr ? *options.gameService : *gameService_,
        FlowDataLink::Shared(), clock);
    rt::DataDirectory::Ensure(dataDir);
    // Only one of serverAnalytics_ and analytics_ is made; the other stays null, and the
    // destructor tests for that.
    if (online_) {
        serverAnalytics_ = std::make_unique<rt::ServerAnalyticsService>(*online_);
        engine_.AddModule(serverAnalytics_.get());
        rt::AnalyticsService::SetCurrent(serverAnalytics_.get());
        // Every online service is in place: the session may talk.
        online_->Start();
    } else {
        analytics_ = std::make_unique<rt::JsonLinesAnalyticsService>(dataDir);
        // Its dependency fix answers from the frame loop.
        engine_.AddModule(analytics_.get());
        rt::AnalyticsService::SetCurrent(analytics_.get());
    }
    std::unique_ptr<rt::DesktopNotifier> desktop;
    // Any value but "none", the empty one included, builds a notifier. With "none" the
    // notification service receives a null pointer.
    if (options.notificationBus != "none")
        desktop = std::make_unique<rt::DBusDesktopNotifier>(options.notificationBus);
    notifications_ = std::make_unique<rt::EmbeddedLocalNotificationService>(dataDir, std::move(desktop));
    rt::LocalNotificationService::SetCurrent(notifications_.get());
    adSystem_ = std::make_unique<rt::SimAdSystem>(resources_.get());
    // Set before the system joins the engine, so manual mode already holds in its first frame.
    adSystem_->manual = options.adsManual;
    engine_.AddModule(adSystem_.get());
    adNetworkA_ = std::make_unique<rt::SimAdNetworkA>();
    adNetworkB_ = std::make_unique<rt::SimAdNetworkB>();

    // Comes last because the scene's objects may reach for any of the services published above.
    if (options.boot) scenes_->Load(KZUISplashPanel::SplashSceneName);
}

Game::~Game() {
    // Goes first, so that no quit or pause callback arrives while the members are being taken
    // apart.
    engine_.GetApplication().RemoveListener(this);
    // The scene goes before the services its objects use.
    while (engine_.Root().ChildCount() > 0)
        engine_.Root().Child(0)->Destroy();
    // What the online services still hold goes to the server while it answers, then the
    // network thread stops before any of them goes.
    if (online_) {
        // cloud_ is held by its base type, hence the cast. With online_ set the constructor stored
        // the server's store there, so the cast succeeds.
        if (auto* cloud = dynamic_cast<rt::ServerCloudKeyValueStore*>(cloud_.get())) cloud->FlushBeforeQuit();
        if (serverAnalytics_) serverAnalytics_->FlushBeforeQuit();
        online_->Stop();
        // The slot is cleared only while it still names this session, so one published later by
        // someone else stays in place. The notification and analytics slots below follow the same
        // rule.
        if (rt::OnlineSession::Current() == online_.get()) rt::OnlineSession::SetCurrent(nullptr);
    }
    // The system leaves the engine first, so it is not ticked while the networks go, and is freed
    // only after both of them.
    if (adSystem_) engine_.RemoveModule(adSystem_.get());
    adNetworkB_.reset();
    adNetworkA_.reset();
    adSystem_.reset();
    // engine_ is the first member and so the last destroyed. Each module is taken out here, while
    // both sides are alive, so that the engine is not left with a pointer to a dead module. A
    // module added in the constructor needs its removal here too.
    engine_.RemoveModule(scenes_.get());
    engine_.RemoveModule(ui_.get());
    engine_.RemoveModule(physics_.get());
    if (rt::LocalNotificationService::Current() == notifications_.get())
        rt::LocalNotificationService::SetCurrent(nullptr);
    // With the server backend analytics_ is null and this compares the slot with null; clearing a
    // slot that is already empty changes nothing.
    if (rt::AnalyticsService::Current() == analytics_.get()) rt::AnalyticsService::SetCurrent(nullptr);
    if (analytics_) engine_.RemoveModule(analytics_.get());
    if (rt::AnalyticsService::Current() == serverAnalytics_.get()) rt::AnalyticsService::SetCurrent(nullptr);
    if (serverAnalytics_) engine_.RemoveModule(serverAnalytics_.get());
    if (online_) engine_.RemoveModule(online_.get());
    if (runLength_) engine_.RemoveModule(runLength_.get());
    rt::GameServicePlatform::SetCurrent(nullptr);
    if (embeddedGameService_) engine_.RemoveModule(embeddedGameService_.get());
    // Its worker writes what was asked before it goes.
    embeddedGameService_.reset();
    // Cleared only after the embedded game service is gone, since that service was built on the
    // same clock.
    rt::LocalClock::SetCurrent(nullptr);
    // The options wrote to this game's save; the next game reads its own.
    AccessOptions::Current().Reset(false);
    // The next game (a test's) starts from the files again, not from this one's language.
    rt::Localization::Current().Clear();
}

void Game::OnApplicationQuit() {
    if (data_) data_->Save();
}

void Game::OnApplicationPause(bool paused) {
    // Only going into a pause saves; coming back does not. The save runs before the game manager
    // hears of the pause, so anything the manager changes in response is not part of it.
    if (paused && data_) data_->Save();
    if (KZGameManager* game = KZGameManager::Instance()) game->OnApplicationPause(paused);
}

namespace {
// Tries the fixed lower-case words first, then the names the game shows for keys. Comparison is
// exact, so "Left" skips the fixed words and goes to KeyFromName. On false the key is left
// untouched, and the caller must not read it.
bool ParseKey(const std::string& name, rt::Key& key) {
    if (name == "escape" || name == "back") {
        key = rt::Key::Escape;
    } else if (name == "left") {
        key = rt::Key::Left;
    } else if (name == "right") {
        key = rt::Key::Right;
    } else if (name == "enter") {
        key = rt::Key::Enter;
    } else if (name == "space") {
        key = rt::Key::Space;
    } else if (const std::optional<rt::Key> named = rt::KeyFromName(name)) {
        key = *named;  // any other key by its shown name: "P", "Pad A"
    } else {
        return false;
    }
    return true;
}
}  // namespace

// The commands keep this Game's address and raw pointers to its services, so the driver must not
// run them once the Game is destroyed.
void Game::AddDriverCommands(rt::Driver& driver) {
    rt::AddUiDriverCommands(driver, *ui_);
    AddWorldDriverCommands(driver, *ui_);
    AddTrafficDriverCommands(driver);
    AddStageDriverCommands(driver);
    AddSoundDriverCommands(driver);
    AddAdDriverCommands(driver);
    AddGameServiceDriverCommands(driver);
    // With the local backend the session and the server game service are null here, while cloud_
    // is set with either backend.
    AddOnlineDriverCommands(driver, online_.get(), cloud_.get(), serverGameService_.get());

    // key NAME: pressed in one frame, released in the next.
    driver.AddCommand("key", [this, &driver](const std::vector<std::string>& args, nlohmann::ordered_json&) {
        rt::Key key;
        // The count is tested first, so args[0] is not read from an empty list. A returned text is
        // the error; an empty string means success.
        if (args.size() != 1 || !ParseKey(args[0], key))
            return std::string("key needs one of: escape, left, right, enter");
        // The command runs two frames itself, so a script that counts frames has to add them: "key
        // left" and then ten steps make twelve.
        ui_->Feed().PressKey(key);
        driver.StepFrames(1);
        ui_->Feed().ReleaseKey(key);
        driver.StepFrames(1);
        return std::string();
    });

    // Looks the manager up at each read instead of once, because these getters can be registered
    // before the main scene has made it.
    auto manager = [] { return KZGameManager::Instance(); };
    driver.AddGetter("state", [manager] {
        return nlohmann::ordered_json(ToString(manager() ? manager()->currGameState : KZGameState::None));
    });
    driver.AddGetter("nextState", [manager] {
        return nlohmann::ordered_json(ToString(manager() ? manager()->nextGameState : KZGameState::None));
    });
    driver.AddGetter("lure", [manager] {
        return nlohmann::ordered_json(ToString(manager() ? manager()->lureType : KZResultLureType::None));
    });
    // The panel stack, front (oldest) to back, by node name.
    driver.AddGetter("panels", [] {
        // Without a container the answer is an empty array, the same as for an empty stack.
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        if (const KZUIContainer* ui = KZUIContainer::Instance())
            for (const KZUIScenePanel* panel : ui->GetShownScenePanels())
                names.push_back(panel->GetNode()->Name());
        return names;
    });
    // A 0 can also mean that there is no play manager yet, so a script should not take it as proof
    // that a run has begun.
    driver.AddGetter("wave", [] {
        return nlohmann::ordered_json(KZPlayManager::Instance() ? KZPlayManager::Instance()->wave : 0);
    });
    driver.AddGetter("playSpeed", [] {
        return nlohmann::ordered_json(KZPlayManager::Instance() ? KZPlayManager::Instance()->playSpeed
                                                                : 0.0f);
    });
    // These getters need no null test, unlike those above: the constructor makes data_ with every
    // set of options, and it lives as long as the Game.
    driver.AddGetter("score", [this] { return nlohmann::ordered_json(data_->GetCurrentScore()); });
    driver.AddGetter("best", [this] { return nlohmann::ordered_json(data_->GetBestScore()); });
    driver.AddGetter("coins", [this] { return nlohmann::ordered_json(data_->GetCurrCoin()); });
    driver.AddGetter("plays", [this] { return nlohmann::ordered_json(data_->GetPlayCountAllTime()); });
    driver.AddGetter("level", [this] { return nlohmann::ordered_json(data_->GetUserLevel()); });
}
