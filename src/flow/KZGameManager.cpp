/*
 * Brings the game up over several frames, then runs it as a state machine from home through play
 * and result and back. Each Start...State method first claims its state through
 * SetCurrentGameState, which refuses a repeat and cancels the pending timer; a timed state then
 * reserves its successor, and the timer lands in StartNextGameState, which calls the next entry
 * method. The entry methods pass the change on to whichever managers exist. nextGameState carries
 * the target between them, the continue counts tell a fresh run from a continued one, and the
 * engine's time scale doubles as the pause flag.
 */
#include "flow/KZGameManager.h"
#include "ui/settings/AccessOptions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/KZADBannerManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADManager.h"
#include "ads/KZCrossPromoManager.h"
#include "daily/KZDailyChallengeManager.h"
#include "daily/KZNotificationManager.h"
#include "data/KZCloudServicesManager.h"
#include "data/KZDataManager.h"
#include "data/KZUICloudDataLoadPanel.h"
#include "flow/KZConst.h"
#include "flow/KZPlayManager.h"
#include "flow/KZResultLureChoice.h"
#include "flow/KZUISplashPanel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZBGMManager.h"
#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZStageManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIQuitDialogPanel.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "world/KZTDContainer.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUITutoContainer.h"

namespace {
// Needs a running engine, since the pointer is used without a check.
rt::Time& EngineTime() {
    return rt::Engine::Current()->GetTime();
}

// Height capped at `maxHeight`, width from the camera's aspect (the game view's), truncated.
glm::ivec2 ScreenshotSize(int maxHeight) {
    const rt::Screen& screen = rt::Screen::Current();
    // Only ever shrinks: a view lower than the cap keeps its own height. A 1080 by 1920 view
    // capped at 400 has an aspect of 0.5625 and gives 225 by 400.
    const int height = std::min(screen.height, maxHeight);
    // A view of no height would divide by zero, so it counts as square; the size then comes out as
    // 0 by 0.
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    return {static_cast<int>(static_cast<float>(height) * aspect), height};
}
}  // namespace

// The textures exist from construction on, so the pointers can be followed before Create has run.
// Later code changes the images inside them and never swaps the pointers.
KZGameManager::KZGameManager() {
    int ringIndex = 0;
    for (rt::TexturePtr& texture : arrGifScreenShotTexture2D) {
        texture = std::make_shared<rt::Texture>();
        texture->name = "Play Screenshot " + std::to_string(ringIndex++);
    }
    shareScreenShotTexture2D = std::make_shared<rt::Texture>();
    shareScreenShotTexture2D->name = "Share Screenshot";
}

void KZGameManager::Create() {
    currGameState = nextGameState = KZGameState::None;
    const glm::ivec2 gif = ScreenshotSize(GifScreenShotMaxHeight);
    const glm::ivec2 share = ScreenshotSize(ShareScreenShotMaxHeight);
    gifRenderTexture.SetSize(gif.x, gif.y);
    shareRenderTexture.SetSize(share.x, share.y);
    // Sizes only; MakeScreenshotRoom gives them their pixels when a game begins.
    auto sizeOnly = [](int width, int height) {
        // Carries the dimensions without pixels, which is the state MakeScreenshotRoom recognises
        // through HasPixels.
        rt::Image image;
        image.width = width;
        image.height = height;
        return image;
    };
    for (rt::TexturePtr& texture : arrGifScreenShotTexture2D)
        texture->image = sizeOnly(gif.x, gif.y);
    shareScreenShotTexture2D->image = sizeOnly(share.x, share.y);
    hasShareScreenShot = false;
    // Without a display there is nothing to capture: this flag makes both MakeScreenshotRoom and
    // CaptureMainCamera return at once, so no pixel memory is taken either.
    captureScreenshots = !rt::Engine::Current()->GetBackend().IsHeadless();
    StartRoutine("EnuCreate", EnuCreate());
}

// Each co_await gives a frame back between the steps, so the work is spread out instead of holding
// up one frame. createStepsDone counts the finished steps, and OnLanguageChanged depends on it.
rt::Routine KZGameManager::EnuCreate() {
    // 1. Engine settings.
    SetFramePacing(KZConst::MaxTargetFrameRate, KZConst::MaxTargetFrameVSyncCount);
    // One fixed step per second outside play against one per 0.05 s in play, twenty times fewer at
    // normal speed. StartPlayBeginState sets the short step and StartPlayEndState brings this one
    // back.
    SetFixedDeltaTime(KZConst::PowerSaveFixedDeltaTime);
    rt::Engine::Current()->GetApplication().SetKeepScreenAwake(true);
    if (rt::PhysicsWorld* physics = rt::PhysicsWorld::Current())
        physics->SetGravity(glm::vec3(0.0f, -30.0f, 0.0f));
    rt::RenderSettings::Current().ambientLight = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    createStepsDone = 1;
    co_await rt::NextFrame();
    // 2. The cloud's front, then player data.
    KZCloudServicesManager* cloudServices = KZCloudServicesManager::Instance();
    if (cloudServices != nullptr) cloudServices->Create();
    if (KZDataManager* data = KZDataManager::Instance()) {
        // Must come before the reads below: the better cloud keys, the remembered language and the
        // access options are all taken from the data manager.
        data->Create();
        // A fresh or salvaged save behind a cloud copy that went further: the player chooses.
        if (cloudServices != nullptr) cloudServices->AddChangedKeys(data->GetKeysBetterInCloud());
        // The remembered language, unless the command line named one (that one is remembered).
        rt::Localization& localization = rt::Localization::Current();
        // An empty default stands for no remembered language. A name that FindByName does not know
        // is passed over as well, and the current language stays.
        const std::string saved = data->SaveFileStore().GetString(strLanguage, "");
        if (!localization.chosenOnCommandLine && !saved.empty() && localization.FindByName(saved) != nullptr)
            localization.SetCurrentLanguage(saved);
        AccessOptions::Current().Load(data->SaveFileStore());
    }
    // Has to be set before the call below, because OnLanguageChanged saves nothing until step 2 is
    // done.
    createStepsDone = 2;
    if (rt::Localization::Current().chosenOnCommandLine) OnLanguageChanged();
    // Listening starts after the saved language has been applied, so restoring it does not come
    // back here as a change to be saved again.
    rt::Localization::Current().AddListener(this);
    co_await rt::NextFrame();
    // 3. The managers, analytics first: every other one may raise an event as it starts.
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->Create();
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->Create();
    if (KZPlayManager* play = KZPlayManager::Instance()) play->Create();
    if (KZStageManager* stages = KZStageManager::Instance()) stages->Create();
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->Create();
    if (KZBGMManager* bgm = KZBGMManager::Instance()) bgm->Create();
    if (KZGameServiceManager* gameService = KZGameServiceManager::Instance()) gameService->SignIn();
    if (KZCrossPromoManager* crossPromo = KZCrossPromoManager::Instance()) crossPromo->Create();
    if (KZADManager* ads = KZADManager::Instance()) ads->Create();
    if (KZNotificationManager* notifications = KZNotificationManager::Instance()) notifications->Create();
    createStepsDone = 3;
    co_await rt::NextFrame();
    // 4. The screens, behind a transparent blocker that drops when the first panel has faded in.
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->Create();
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Show(glm::vec4(0.0f));
    createStepsDone = 4;
    co_await rt::NextFrame();
    // 5. The world, in the selected character's theme.
    if (KZTDContainer* world = KZTDContainer::Instance()) world->Create();
    // UpdateTheme ignores a theme equal to the current one. Starting from None lets the selected
    // character's theme through to the new world.
    currTheme = KZTheme::None;
    if (KZDataManager* data = KZDataManager::Instance())
        UpdateTheme(KZDataManager::GetTheme(data->GetLastSelectedCharacter()));
    createStepsDone = 5;
    co_await rt::NextFrame();
    // 6. The splash hides its logo and hands over.
    if (KZUISplashPanel* splash = KZUISplashPanel::Instance()) splash->HideLogo();
    createStepsDone = 6;
    co_await rt::NextFrame();
}

// Localization holds a pointer to this object from step 2 on; taking it back here keeps a later
// language change from calling a destroyed listener.
KZGameManager::~KZGameManager() {
    rt::Localization::Current().RemoveListener(this);
}

// Remembers the language under strLanguage. A change that arrives before the save is loaded, or
// that has no name, is not stored.
void KZGameManager::OnLanguageChanged() {
    KZDataManager* data = KZDataManager::Instance();
    const std::string& name = rt::Localization::Current().CurrentLanguage();
    if (data != nullptr && createStepsDone >= 2 && !name.empty())
        data->SaveFileStore().SetString(strLanguage, name);
}

// The way into the state machine. Create left currGameState at None, so HomeBegin counts as a
// change and is accepted; the screens and the world finish their splash part before it.
void KZGameManager::FinishStartSplashPanel() {
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->FinishStartSplashPanel();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->FinishStartSplashPanel();
    StartHomeBeginState();
}

// ---- transition protocol ----

float KZGameManager::GetGameStateFinishDuration(KZGameState state) {
    // Seconds that the given state itself lasts, not the one after it. The negative default marks
    // states without a timer, such as Home, Play and Result, which stay until something calls the
    // next entry method.
    switch (state) {
        case KZGameState::HomeBegin:
        case KZGameState::HomeEnd:
        case KZGameState::PlayEnd:
        case KZGameState::ResultBegin:
        case KZGameState::ResultEnd:
            return KZConst::SceneFadeDuration;
        case KZGameState::PlayBegin:
        case KZGameState::PlayDeadBegin:
            return 2.0f;
        default:
            return -1.0f;
    }
}

// Returns false when the state is already current, and the entry methods then leave without doing
// their work twice. On a real change the old state's timer is dropped, so it cannot fire into the
// new state. nextGameState is left alone on purpose: StartResultEndState still needs the target
// its caller put there.
bool KZGameManager::SetCurrentGameState(KZGameState state) {
    if (state == currGameState) return false;
    currGameState = state;
    CancelInvoke(reservedTransitionId);
    reservedTransitionId = 0;
    return true;
}

// Takes the duration from currGameState, so it must follow SetCurrentGameState, which would also
// cancel a reservation made earlier. In a state without a timer it does nothing, and nextGameState
// keeps its value.
void KZGameManager::ReserveNextGameState(KZGameState state) {
    const float duration = GetGameStateFinishDuration(currGameState);
    if (duration <= 0.0f) return;
    nextGameState = state;
    // Only one reservation is pending at a time; a later one replaces the earlier.
    CancelInvoke(reservedTransitionId);
    reservedTransitionId = Invoke([this] { StartNextGameState(); }, duration);
}

void KZGameManager::StartNextGameState() {
    reservedTransitionId = 0;
    // Copied and cleared before the dispatch, because the entry method called below may reserve
    // its own successor. Clearing afterwards would wipe that out and leave the next timer with
    // None.
    const KZGameState state = nextGameState;
    nextGameState = KZGameState::None;
    switch (state) {
        case KZGameState::HomeBegin:
            StartHomeBeginState();
            break;
        case KZGameState::Home:
            StartHomeState();
            break;
        case KZGameState::HomeEnd:
            StartHomeEndState();
            break;
        case KZGameState::PlayBegin:
            StartPlayBeginState();
            break;
        case KZGameState::Play:
            StartPlayState();
            break;
        case KZGameState::PlayDeadBegin:
            StartPlayDeadBeginState();
            break;
        case KZGameState::PlayEnd:
            StartPlayEndState();
            break;
        case KZGameState::ResultBegin:
            StartResultBeginState();
            break;
        case KZGameState::Result:
            StartResultState();
            break;
        case KZGameState::ResultEnd:
            StartResultEndState();
            break;
        // None ends up here too, for example when ResultEnd was entered without a target: a
        // warning is logged and the state does not change.
        default:
            rt::Log::Warning(std::string("This game mode, ") + ToString(state) + ", is not defined.");
            break;
    }
}

void KZGameManager::SetFramePacing(int targetFrameRate, int vSyncCount) {
    rt::Time& time = EngineTime();
    time.targetFrameRate = targetFrameRate;
    time.vSyncCount = vSyncCount;
}

void KZGameManager::SetFixedDeltaTime(float seconds) {
    EngineTime().fixedDeltaTime = seconds;
}

// ---- entering each state ----

void KZGameManager::StartHomeBeginState() {
    if (!SetCurrentGameState(KZGameState::HomeBegin)) return;
    ReserveNextGameState(KZGameState::Home);
    // The counts go back to zero here and not in PlayBegin, because a continued run passes through
    // PlayBegin again and must still be known as continued.
    continueCount = rewardVideoContinueCount = 0;
    isPracticeRun = false;
    currStageLevel = nextStageLevel = currStageNum = nextStageNum = 0;
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->StartHomeBeginState();
    if (KZPlayManager* play = KZPlayManager::Instance()) play->StartHomeBeginState();
    if (KZADManager* ads = KZADManager::Instance()) ads->StartHomeBeginState();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartHomeBeginState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartHomeBeginState();
    // Reminders that could not reach the desktop show on the home screen.
    if (KZNotificationManager* notifications = KZNotificationManager::Instance())
        notifications->StartHomeBeginState();
}

void KZGameManager::StartHomeState() {
    if (!SetCurrentGameState(KZGameState::Home)) return;
    // The slower pace waits until the 0.3 s of HomeBegin are over; StartHomeEndState raises it
    // again for the way out.
    SetFramePacing(KZConst::PowerSaveTargetFrameRate, KZConst::PowerSaveTargetVSyncCount);
    SetFixedDeltaTime(KZConst::PowerSaveFixedDeltaTime);
    // Copies changed elsewhere are settled before anything else happens at home.
    if (const KZCloudServicesManager* cloud = KZCloudServicesManager::Instance();
        cloud && cloud->HasChangedKeys()) {
        if (KZUICloudDataLoadPanel* panel = KZUICloudDataLoadPanel::Instance(); panel && !panel->IsShown())
            panel->Show();
        // While changed copies are waiting, the ad manager does not get its home step on this
        // entry.
        return;
    }
    if (KZADManager* ads = KZADManager::Instance()) ads->StartHomeState();
}

void KZGameManager::StartHomeEndState() {
    if (!SetCurrentGameState(KZGameState::HomeEnd)) return;
    ReserveNextGameState(KZGameState::PlayBegin);
    SetFramePacing(KZConst::MaxTargetFrameRate, KZConst::MaxTargetFrameVSyncCount);
    if (KZDataManager* data = KZDataManager::Instance()) data->StartHomeEndState();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartHomeEndState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartHomeEndState();
    ReleaseUnusedAssets();
}

void KZGameManager::StartPlayBeginState() {
    // Reached by fresh and continued runs alike. The claim also matters for the time scale below,
    // since PlayTimeScale looks at currGameState.
    if (!SetCurrentGameState(KZGameState::PlayBegin)) return;
    ReserveNextGameState(KZGameState::Play);
    MakeScreenshotRoom();
    SetFixedDeltaTime(KZConst::FastestFixedDeltaTime);
    isStageClear = false;
    // Decided once per run: a continued run has a count above 0 and keeps its choice, even if the
    // option was switched in between.
    if (continueCount == 0) isPracticeRun = IsInfinity() && AccessOptions::Current().PracticeSpeed();
    // A time scale of 0 means paused, so writing one here would silently end the pause.
    // ResumePlayState applies the right scale later.
    if (!IsPlayPaused()) EngineTime().timeScale = PlayTimeScale();
    if (KZDataManager* data = KZDataManager::Instance()) data->StartPlayBeginState();
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->StartPlayBeginState();
    if (KZPlayManager* play = KZPlayManager::Instance()) play->StartPlayBeginState();
    if (KZADManager* ads = KZADManager::Instance()) ads->StartPlayBeginState();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartPlayBeginState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayBeginState();
}

void KZGameManager::StartPlayState() {
    if (!SetCurrentGameState(KZGameState::Play)) return;
    SetFramePacing(KZConst::GetPlayTargetFrameRate(), KZConst::PlayTargetFrameVSyncCount);
    if (KZPlayManager* play = KZPlayManager::Instance()) play->StartPlayState();
    // The very first run, not a continued one, opens with the tutorial (it pauses game time).
    if (const KZDataManager* data = KZDataManager::Instance())
        if (data->GetPlayCountAllTime() == 1 && continueCount == 0)
            if (KZUITutoContainer* tuto = KZUITutoContainer::Instance()) tuto->Show();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayState();
    // The result screen shows this run's pictures only: none until the first is taken, 1 s in.
    screenShotCount = 0;
    StartRoutine("EnuTakePlayScreenshot", EnuTakePlayScreenshot());
}

// Frame pacing and the short fixed step stay as in Play, and change only in StartPlayEndState.
void KZGameManager::StartPlayDeadBeginState() {
    if (!SetCurrentGameState(KZGameState::PlayDeadBegin)) return;
    if (KZPlayManager* play = KZPlayManager::Instance()) play->StartPlayDeadBeginState();
    if (KZDataManager* data = KZDataManager::Instance()) data->StartPlayDeadBeginState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayDeadBeginState();
    // The ring keeps the pictures taken up to this moment for the result screen.
    StopRoutine("EnuTakePlayScreenshot");
}

void KZGameManager::StartPlayEndState() {
    if (!SetCurrentGameState(KZGameState::PlayEnd)) return;
    // The state is PlayEnd by now, so PlayTimeScale gives 1 and a practice run returns to normal
    // speed here.
    if (!IsPlayPaused()) EngineTime().timeScale = PlayTimeScale();
    ReserveNextGameState(KZGameState::ResultBegin);
    // Comes before the data manager's own end-of-play step, so the lure is chosen from the score,
    // best score and play counts as they stood before that call.
    ChooseResultLure();
    SetFramePacing(KZConst::MaxTargetFrameRate, KZConst::MaxTargetFrameVSyncCount);
    SetFixedDeltaTime(KZConst::PowerSaveFixedDeltaTime);
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->StartPlayEndState();
    if (KZADManager* ads = KZADManager::Instance()) ads->StartPlayEndState();
    if (KZDataManager* data = KZDataManager::Instance()) data->StartPlayEndState();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartPlayEndState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayEndState();
    // A stage cleared from Play comes here without PlayDeadBegin: the play capture stops too.
    StopRoutine("EnuTakePlayScreenshot");
    StartRoutine("EnuTakeDeadScreenshot", EnuTakeDeadScreenshot());
}

void KZGameManager::StartResultBeginState() {
    if (!SetCurrentGameState(KZGameState::ResultBegin)) return;
    ReserveNextGameState(KZGameState::Result);
    PlayResultSound();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartResultBeginState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartResultBeginState();
    ReleaseUnusedAssets();
}

void KZGameManager::StartResultState() {
    if (!SetCurrentGameState(KZGameState::Result)) return;
    // The slowest pace of all, 15 frames a second, lasts while the result screen stands;
    // StartResultEndState returns to 60 for the transition.
    SetFramePacing(KZConst::ResultTargetFrameRate, KZConst::ResultTargetVSyncCount);
    if (KZADManager* ads = KZADManager::Instance()) ads->StartResultState();
}

void KZGameManager::StartResultEndState() {
    if (!SetCurrentGameState(KZGameState::ResultEnd)) return;
    // Looks circular but starts the timer for a target the caller has already chosen:
    // ContinuePlayState sets PlayBegin, the back key sets HomeBegin. StartNextGameState cleared
    // the field on the way into Result, so the target must be set before this method is called.
    ReserveNextGameState(nextGameState);
    SetFramePacing(KZConst::MaxTargetFrameRate, KZConst::MaxTargetFrameVSyncCount);
    if (KZADManager* ads = KZADManager::Instance()) ads->StartResultEndState();
    if (KZUIContainer* ui = KZUIContainer::Instance()) ui->StartResultEndState();
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartResultEndState();
    ReleaseUnusedAssets();
}

// ---- screenshots for the result screen ----

bool KZGameManager::CaptureMainCamera(rt::RenderTarget& target, rt::Texture& texture) {
    // Returns false when capturing is off or the engine, renderer or main camera is absent. The
    // texture's version is left to the caller, who raises it only after a success.
    rt::Engine* engine = rt::Engine::Current();
    if (!captureScreenshots || !engine) return false;
    rt::Renderer* renderer = engine->GetBackend().AcquireRenderer();
    const rt::Camera* camera = rt::Camera::FindMain(engine->Root());
    if (!renderer || !camera) return false;
    std::string why;
    // The pixels are read only if the rendering worked, and whichever call fails leaves its reason
    // in why.
    if (!renderer->RenderCamera(engine->Root(), *camera, target, &why) ||
        !renderer->ReadPixels(target, texture.image, &why)) {
        rt::Log::Warning("KZGameManager: a screenshot failed: " + why);
        return false;
    }
    // The pictures are opaque: whatever alpha the world left in the target, the result screen
    // must not show the screen behind them through the picture.
    std::vector<uint8_t>& pixels = texture.image.pixels;
    // Pixels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so on. An
    // image of two pixels has 8 bytes, and bytes 3 and 7 become 255.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255;
    return true;
}

void KZGameManager::MakeScreenshotRoom() {
    if (!captureScreenshots) return;
    auto make = [](rt::Texture& texture) {
        // Allocates on the first run and keeps the memory for later ones. The new image takes its
        // size from the empty one that Create put there.
        if (!texture.image.HasPixels()) texture.image = rt::Image(texture.image.width, texture.image.height);
    };
    for (rt::TexturePtr& texture : arrGifScreenShotTexture2D)
        make(*texture);
    make(*shareScreenShotTexture2D);
}

// Has no end of its own: it runs until StopRoutine is called with its name, on death or at the end
// of play.
rt::Routine KZGameManager::EnuTakePlayScreenshot() {
    co_await rt::Wait(1.0f);
    int index = 0;
    screenShotCount = 0;
    while (true) {
        // Waits until the frame is complete, so the camera is not rendered in the middle of an
        // update.
        co_await rt::EndOfFrame();
        rt::Texture& texture = *arrGifScreenShotTexture2D[static_cast<size_t>(index)];
        const bool taken = CaptureMainCamera(gifRenderTexture, texture);
        co_await rt::NextFrame();
        if (taken) {
            ++texture.version;  // uploaded when it is next drawn
            // Moves on only after a success, so a failed capture tries the same slot again next
            // time. The index wraps while the count stops at GifScreenShotCount; from then on each
            // new picture replaces the oldest one.
            index = (index + 1) % GifScreenShotCount;
            if (screenShotCount < GifScreenShotCount) ++screenShotCount;
        }
        // With the 1 s wait at the start, pictures come at roughly 1 s, 6 s and 11 s into play.
        co_await rt::Wait(5.0f);
    }
}

rt::Routine KZGameManager::EnuTakeDeadScreenshot() {
    co_await rt::EndOfFrame();
    // Takes the result of this attempt either way, so a failure also clears the flag left by an
    // earlier run and its old picture is not offered as the new one.
    hasShareScreenShot = CaptureMainCamera(shareRenderTexture, *shareScreenShotTexture2D);
    if (hasShareScreenShot) ++shareScreenShotTexture2D->version;
}

// ---- the result lure ----

void KZGameManager::ChooseResultLure() {
    KZResultLureFacts facts;
    facts.isInfinity = IsInfinity();
    facts.currStageNum = currStageNum;
    facts.isStageClear = isStageClear;
    facts.needShowWeeklyRanking = needShowWeeklyRanking;
    // Without a data manager these facts keep the defaults of KZResultLureFacts.
    if (const KZDataManager* data = KZDataManager::Instance()) {
        facts.score = data->GetCurrentScore();
        facts.best = data->GetBestScore();
        facts.playCountAllTime = data->GetPlayCountAllTime();
        facts.playCountThisSession = data->GetPlayCountThisSession();
        facts.lastRequestLureRatePlayCountAllTime = data->GetLastRequestLureRatePlayCountAllTime();
        facts.weeklyTopCount = static_cast<int>(data->lLeaderboardGlobalTopUserDataWeekly.size());
    }
    // The ad lures need their managers, which KZADManager::Create added at start-up.
    facts.hasMRecManager = KZADMRecManager::Instance() != nullptr;
    facts.hasBannerManager = KZADBannerManager::Instance() != nullptr;
    // The leading :: is needed: inside this class the plain name means this very method, which
    // hides the free function that makes the choice.
    const KZResultLureChoice choice = ::ChooseResultLure(facts);
    lureType = choice.lureType;
    // The request for the weekly ranking stays open until a choice uses it up.
    if (choice.clearsWeeklyRanking) needShowWeeklyRanking = false;
}

// ---- continue, pause, back key, theme ----

void KZGameManager::ContinuePlayState(int continuePrice) {
    // A price of 0 stands for a continue earned by a reward video, which counts in both totals; a
    // paid one counts only in continueCount.
    if (continuePrice == 0) rewardVideoContinueCount += 1;
    continueCount += 1;
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->Continue(continuePrice);
    // Must be set before the call below, which reserves whatever it finds here. The reserved times
    // then add up to 0.3 s of ResultEnd and 2 s of PlayBegin before play goes on.
    nextGameState = KZGameState::PlayBegin;
    StartResultEndState();
}

// With false, time stops without the pause screen, for callers that show something of their own.
void KZGameManager::PausePlayState(bool showPauseUI) {
    if (showPauseUI)
        if (KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance()) pause->Show();
    EngineTime().timeScale = 0.0f;
}

float KZGameManager::PlayTimeScale() const {
    // The practice scale holds only in these three states, so home, result and the transitions run
    // at 1 even though isPracticeRun stays set until the next HomeBegin.
    const bool running = currGameState == KZGameState::PlayBegin || currGameState == KZGameState::Play ||
                         currGameState == KZGameState::PlayDeadBegin;
    return isPracticeRun && running ? AccessOptions::PracticeTimeScale : 1.0f;
}

void KZGameManager::ResumePlayState() {
    // Goes back to the scale of this run rather than to a plain 1, otherwise a pause would cancel
    // the practice speed.
    EngineTime().timeScale = PlayTimeScale();
    if (KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance()) pause->Hide();
}

bool KZGameManager::IsPlayPaused() const {
    // An exact comparison is enough, because PausePlayState stores exactly 0.
    return EngineTime().timeScale == 0.0f;
}

bool KZGameManager::BackNavigation() {
    KZUIContainer* ui = KZUIContainer::Instance();
    if (!ui || ui->GetShownScenePanelCount() == 0) return false;
    // The top panel has to go first; the one below it is then the last shown and comes back into
    // view. False means there was no panel to close.
    ui->HideLastShownScenePanel(true);
    ui->ShowLastShownScenePanel();
    return true;
}

// Offers one release of the key to one taker at a time: an open ad, the quit dialog, the stacked
// panels, and only then the game state.
void KZGameManager::ForceQuit() {
    if (!rt::Input::Current().KeyReleased(rt::Key::Escape)) return;
    // A full-screen ad takes the key.
    if (const KZADManager* ads = KZADManager::Instance())
        if (ads->OnClickBack()) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance())
        sfx->PlaySoundFX(sfx->uiClickNormalAudioClip, 1.0f);
    // The key again while the quit dialog asks: the game closes.
    KZUIQuitDialogPanel* quitDialog = KZUIQuitDialogPanel::Instance();
    if (quitDialog != nullptr && quitDialog->IsShown()) {
        rt::Engine::Current()->Quit();
        return;
    }
    const KZUIContainer* ui = KZUIContainer::Instance();
    // A single panel is the screen of the state itself and is left to the switch below. With more,
    // the top one closes; with none, BackNavigation finds nothing to do and the key has no effect.
    if (ui && ui->GetShownScenePanelCount() != 1) {
        BackNavigation();
        return;
    }
    switch (currGameState) {
        case KZGameState::Home:
            // The phone's back key closes the game from home; on the desktop it asks first.
            if (quitDialog != nullptr)
                quitDialog->Open();
            else
                rt::Engine::Current()->Quit();
            break;
        case KZGameState::PlayBegin:
        case KZGameState::Play:
        case KZGameState::PlayDeadBegin:
            if (!IsPlayPaused())
                PausePlayState(true);
            else
                ResumePlayState();
            break;
        case KZGameState::Result:
            if (nextGameState != KZGameState::HomeBegin) nextGameState = KZGameState::HomeBegin;
            StartResultEndState();
            break;
        // In the remaining states, which are mostly short transitions, the key does nothing, so it
        // cannot cut into a pending timer.
        default:
            break;
    }
}

void KZGameManager::OnApplicationPause(bool paused) {
    // Pauses in Play alone. Coming back does not resume the run: the time scale stays 0 until
    // ResumePlayState is called.
    if (paused && currGameState == KZGameState::Play) PausePlayState(true);
    // The music waits while the game is away; switched off, Play() keeps it silent.
    if (KZBGMManager* bgm = KZBGMManager::Instance()) {
        if (paused)
            bgm->Pause();
        else
            bgm->Play();
    }
}

void KZGameManager::PlayResultSound() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    if (sfx == nullptr) return;
    // A stage run sounds for both outcomes, while an endless run sounds only for a new best score
    // and otherwise stays silent.
    if (!IsInfinity()) {
        sfx->PlaySoundFX(isStageClear ? sfx->renewBestScoreAudioClip : sfx->stageFailAudioClip, 1.0f);
    } else if (const KZDataManager* data = KZDataManager::Instance();
               data != nullptr && data->IsLastPlayScoreBest()) {
        sfx->PlaySoundFX(sfx->renewBestScoreAudioClip, 1.0f);
    }
}

void KZGameManager::UpdateTheme(KZTheme newTheme) {
    // Skips the world's update when nothing changes. The theme is recorded even if there is no
    // world to receive it.
    if (newTheme == currTheme) return;
    currTheme = newTheme;
    if (KZTDContainer* world = KZTDContainer::Instance()) world->UpdateTheme(newTheme);
}
