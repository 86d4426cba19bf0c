#pragma once
// The spine of the game: the current state, the fixed cycle home -> play -> death -> result,
// the start-up sequence, the back key, pause and resume, continues and the result lure.
//
// Timed states leave by themselves through one delayed call on game time; entering any state
// cancels it, and entering the state the game is already in is ignored.
#include <array>

#include "data/KZTheme.h"
#include "flow/KZGameState.h"
#include "flow/KZResultLureType.h"
#include "platform/core/Singleton.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/Localization.h"

class KZGameManager : public rt::Behaviour,
                      public rt::Singleton<KZGameManager>,
                      public rt::Localization::Listener {
public:
    // The save key of the chosen language's name.
    static constexpr const char* strLanguage = "language";
    // Makes the picture textures (empty until Create sizes them).
    KZGameManager();
    ~KZGameManager() override;
    // Remembers a language the player chose.
    void OnLanguageChanged() override;
    static constexpr int GifScreenShotCount = 5;
    static constexpr int GifScreenShotMaxHeight = 400;
    static constexpr int ShareScreenShotMaxHeight = 1200;

    KZGameState currGameState = KZGameState::None;
    KZGameState nextGameState = KZGameState::None;
    KZResultLureType lureType = KZResultLureType::None;
    bool needShowWeeklyRanking = false;
    KZTheme currTheme = KZTheme::None;
    int continueCount = 0;
    int rewardVideoContinueCount = 0;
    int currStageLevel = 0;
    int nextStageLevel = 0;
    int currStageNum = 0;
    int nextStageNum = 0;
    bool isStageClear = false;
    // The ring of play pictures and the end-of-play picture, as textures the result screen draws
    // (made with the manager and sized at Create; a capture overwrites the pixels and bumps the
    // version for upload).
    std::array<rt::TexturePtr, GifScreenShotCount> arrGifScreenShotTexture2D;
    rt::TexturePtr shareScreenShotTexture2D;
    int screenShotCount = 0;
    // Whether the end-of-play picture of the last run was taken (not without a renderer).
    bool hasShareScreenShot = false;
    // Off-screen colour targets of the two captures, sized at Create.
    rt::RenderTarget gifRenderTexture{0, 0, 16};
    rt::RenderTarget shareRenderTexture{0, 0, 16};
    // Whether play is captured for the result screen. Off by default without a window: nobody
    // sees the pictures there, and each would need a GL context (a test or a script turns it on).
    bool captureScreenshots = true;
    int totalCharacterPatternCount = 0;
    int totalCharacterFaceCount = 0;
    int totalCharacterFlagCount = 0;

    void Create();
    void FinishStartSplashPanel();

    bool IsInfinity() const { return currStageLevel == 0; }
    bool IsContinue() const { return continueCount != 0; }
    // This endless run is played at the practice speed (chosen when it began, kept by its
    // continues): its score stays out of the best score, the leaderboards and the achievements.
    bool isPracticeRun = false;
    // Game time's rate while the game runs: the practice speed during a practice run, else 1.
    float PlayTimeScale() const;

    // The transition protocol.
    bool SetCurrentGameState(KZGameState state);
    void ReserveNextGameState(KZGameState state);
    void SetNextGameState(KZGameState state) { nextGameState = state; }
    void StartNextGameState();
    static float GetGameStateFinishDuration(KZGameState state);

    void StartHomeBeginState();
    void StartHomeState();
    void StartHomeEndState();
    void StartPlayBeginState();
    void StartPlayState();
    void StartPlayDeadBeginState();
    void StartPlayEndState();
    void StartResultBeginState();
    void StartResultState();
    void StartResultEndState();

    void ContinuePlayState(int continuePrice);
    void PausePlayState(bool showPauseUI);
    void ResumePlayState();
    // Whether game time stands still (the time scale is 0).
    bool IsPlayPaused() const;
    bool BackNavigation();
    // The back key handler, run every frame.
    void ForceQuit();
    void UpdateTheme(KZTheme newTheme);
    // The window went to the background (or came back).
    void OnApplicationPause(bool paused);

    void Update() override { ForceQuit(); }

    // The frames that EnuCreate has run (six when start-up is done).
    int createStepsDone = 0;

private:
    rt::Routine EnuCreate();
    rt::Routine EnuTakePlayScreenshot();
    rt::Routine EnuTakeDeadScreenshot();
    // Renders the main camera's view into `target` and copies it into the texture's pixels; false when no
    // renderer or camera is there (nothing changes then).
    bool CaptureMainCamera(rt::RenderTarget& target, rt::Texture& texture);
    // The screenshots' pixels, made when the first game begins (before its play frames, which
    // must not allocate): a player resting at home holds only their sizes.
    void MakeScreenshotRoom();
    void SetFramePacing(int targetFrameRate, int vSyncCount);
    void SetFixedDeltaTime(float seconds);
    void ChooseResultLure();
    // The sound the result begins with: a cleared stage or a new best, a failed stage, or none.
    void PlayResultSound();
    void ReleaseUnusedAssets() {}

    rt::RoutineId reservedTransitionId = 0;
};
