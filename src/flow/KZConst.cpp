#include "flow/KZConst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Settings.h"
#include "platform/loop/Screen.h"
#include "platform/ui/DeviceScreen.h"

const char* ToString(KZDeviceType type) {
    switch (type) {
        case KZDeviceType::None:
            return "None";
        case KZDeviceType::Phone:
            return "Phone";
        case KZDeviceType::Tablet:
            return "Tablet";
        case KZDeviceType::End:
            return "End";
    }
    return "None";
}

std::string KZConst::ThisAppBundleID() {
    return rt::Settings::Current().String("links.thisAppBundleId");
}
std::string KZConst::ThisAppSiteUrl() {
    return rt::Settings::Current().String("links.thisAppSiteUrl");
}
std::string KZConst::ThisAppDynamicLinkUrl() {
    return rt::Settings::Current().String("links.thisAppSiteUrl");
}
std::string KZConst::strFBAppUrl() {
    return rt::Settings::Current().String("links.socialAppUrl");
}
std::string KZConst::strFBSiteUrl() {
    return rt::Settings::Current().String("links.socialSiteUrl");
}

// Both sides must reach 728 after scaling. 1536 x 2048 at 320 dpi has factor 2, giving 768 x 1024,
// a tablet; 1080 x 1920 at 480 dpi has factor 3, giving 360 x 640, a phone.
KZDeviceType KZConst::DeviceTypeFor(int widthPixels, int heightPixels, float dotsPerInch) {
    // Halves go to the even integer: 1.5 -> 2, 2.5 -> 2 (nearbyint under the default rounding mode).
    const float factor = std::nearbyint(dotsPerInch / 160.0f);
    // A factor of 0 (density under 80 dpi, or unknown) divides to infinity: a tablet.
    const float w = static_cast<float>(widthPixels) / factor;
    const float h = static_cast<float>(heightPixels) / factor;
    return (w >= 728.0f && h >= 728.0f) ? KZDeviceType::Tablet : KZDeviceType::Phone;
}

KZDeviceType KZConst::GetDeviceType() {
    if (_deviceType == KZDeviceType::None) {
        // The game's view as a device (the desktop display's density says nothing of it).
        const rt::DeviceScreen device = rt::DeviceScreen::Of(rt::Screen::Current());
        _deviceType = DeviceTypeFor(device.widthPixels, device.heightPixels, device.dotsPerInch);
    }
    return _deviceType;
}

// Keeps the screen's aspect at the fixed canvas height: 1080 x 1920 gives 1080, and 1920 x 1080
// gives about 3413.
float KZConst::CanvasWidthFor(int widthPixels, int heightPixels) {
    if (heightPixels <= 0) return 0.0f;
    return static_cast<float>(widthPixels) * CanvasHeight / static_cast<float>(heightPixels);
}

// Zero means not cached, so a screen without a height yet is asked again on the next call.
float KZConst::CanvasWidth() {
    if (_CanvasWidth == 0.0f) {
        const rt::Screen& screen = rt::Screen::Current();
        _CanvasWidth = CanvasWidthFor(screen.width, screen.height);
    }
    return _CanvasWidth;
}

float KZConst::NarrowCanvasScale() {
    // A canvas of no width (no view yet) keeps the layout as it is.
    const float width = CanvasWidth();
    if (!(width > 0.0f)) return 1.0f;
    return std::min(1.0f, width / ReferenceCanvasWidth);
}

void KZConst::ResetCache() {
    _deviceType = KZDeviceType::None;
    _CanvasWidth = 0.0f;
}
