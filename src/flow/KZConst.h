#pragma once
// Game-wide constants, and three values worked out once: the device type, the canvas width and
// the Unix epoch as a date.
#include <cstdint>
#include <string>

#include "flow/KZDeviceType.h"

class KZConst {
public:
    static constexpr const char* AppName = "Road Trot";
    static constexpr const char* AppHashTag = "#RoadTrot";
    static constexpr const char* CharacterUnlockShareText = "I just unlocked a new character in #RoadTrot";

    // Outside addresses and ids live in the settings file, never in code.
    static std::string ThisAppBundleID();
    static std::string ThisAppSiteUrl();
    static std::string ThisAppDynamicLinkUrl();
    static std::string strFBAppUrl();
    static std::string strFBSiteUrl();

    static constexpr int MaxTargetFrameRate = 60;
    static constexpr int MaxTargetFrameVSyncCount = 1;
    static constexpr int PowerSaveTargetFrameRate = 30;
    static constexpr int PowerSaveTargetVSyncCount = 2;
    static constexpr int ResultTargetFrameRate = 15;
    static constexpr int ResultTargetVSyncCount = 0;
    static constexpr int PlayTargetFrameVSyncCount = 0;
    static constexpr float FastestFixedDeltaTime = 0.05f;
    static constexpr float PowerSaveFixedDeltaTime = 1.0f;
    static constexpr float SceneFadeDuration = 0.3f;
    static constexpr float CanvasHeight = 1920.0f;
    static constexpr int MaxContinueCount = 1;
    static constexpr int MaxRewardVideoContinueCount = 1;
    static constexpr int LayerCharacter = 10;
    static constexpr int LayerCar = 11;
    static constexpr int LayerMaskCar = 1 << LayerCar;
    static constexpr const char* PatternFolderName = "Pattern";
    static constexpr const char* FaceFolderName = "Face";
    static constexpr const char* FlagFolderName = "Flag";

    // 1970-01-01 00:00:00 as date ticks (100 ns units since 1 January of year 1).
    static constexpr int64_t MinDateTimeTicks = 621355968000000000LL;

    static int GetPlayTargetFrameRate() { return 60; }
    // Phone or tablet, decided on the first call from the game view as a device (DeviceScreen).
    static KZDeviceType GetDeviceType();
    // The canvas width in UI units (the canvas is 1920 high), fixed by the first call.
    static float CanvasWidth();
    // The top bar, the play HUD and the wave banner are laid out for the canvas of a 16:9 phone,
    // this wide. A narrower canvas (a view taller than 16:9) shows them smaller, in proportion,
    // so they keep apart as they do on that phone; a wider one shows them as laid out.
    static constexpr float ReferenceCanvasWidth = 1080.0f;
    // That scale: CanvasWidth() / ReferenceCanvasWidth, at most 1.
    static float NarrowCanvasScale();

    // The rules behind the two cached values, for any screen.
    static KZDeviceType DeviceTypeFor(int widthPixels, int heightPixels, float dotsPerInch);
    static float CanvasWidthFor(int widthPixels, int heightPixels);
    // Forgets the cached values (a new Game starts from scratch).
    static void ResetCache();

private:
    static inline KZDeviceType _deviceType = KZDeviceType::None;
    static inline float _CanvasWidth = 0.0f;
};
