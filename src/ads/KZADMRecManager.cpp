#include "ads/KZADMRecManager.h"

#include <cmath>

#include "platform/loop/Screen.h"
#include "platform/ui/DeviceScreen.h"

KZADMRecManager::Geometry KZADMRecManager::GeometryFor(int widthPixels, int heightPixels, float dotsPerInch) {
    Geometry g{};
    // To the nearest whole number, halves to the even neighbour (the default rounding mode).
    const double d = std::nearbyint(static_cast<double>(dotsPerInch) / 160.0);
    g.density = d >= 1.0 ? static_cast<int>(d) : 1;
    g.screenWidth = static_cast<double>(widthPixels) / g.density;
    g.screenHeight = static_cast<double>(heightPixels) / g.density;
    g.width = 300.0;
    g.height = 250.0;
    // The steps reduce to posY = 0.6 * screenHeight: 1080 x 1920 at 480 dpi gives density 3 and
    // 360 x 640 units, so m = 256, p = 6, posY = 384 and posX = 30.
    const double m = g.screenHeight * MaxAdScreenHeightRatio;
    const double p = m - g.height;
    g.posY = g.screenHeight - g.height - p;
    g.posX = (g.screenWidth - g.width) * 0.5;
    return g;
}

void KZADMRecManager::Start() {
    StartRoutine("EnuInit", EnuInit());
}

void KZADMRecManager::UpdateGeometry() {
    // The game's view as a device: the desktop display's own density says nothing of its size.
    const rt::DeviceScreen device = rt::DeviceScreen::Of(rt::Screen::Current());
    const Geometry g = GeometryFor(device.widthPixels, device.heightPixels, device.dotsPerInch);
    AdScreenWidth = g.width;
    AdScreenHeight = g.height;
    AdPosX = g.posX;
    AdPosY = g.posY;
}

rt::Routine KZADMRecManager::EnuInit() {
    UpdateGeometry();
    BeginAdFrameList();
    CreateAdFrame(0);
    ShowIfWantedAtSetUp();
    co_await rt::Wait(InitSeconds);
}

void KZADMRecManager::ShowAd(KZAdPlacement placement, float showDelay) {
    // A window can change its shape after set-up: the rectangle is placed for the view of now.
    UpdateGeometry();
    Request(placement, showDelay);
}

bool KZADMRecManager::IsShown() {
    return shownADFrame != nullptr && shownADFrame->HasMRec() && needShowNow;
}
