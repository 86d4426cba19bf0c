/*
 * Works out which phone or tablet a view stands for, from its canvas size alone. KindFor picks the
 * kind by aspect, and Of fits the canvas to that kind's least width and height, then derives
 * units, pixels and density from the one ratio.
 */
#include "platform/ui/DeviceScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace rt {

namespace {
struct DeviceScreenKind {
    float minWidthUnits;
    float minHeightUnits;
    int pixelsPerUnit;
};
constexpr DeviceScreenKind kDeviceScreenPhone{360.0f, 640.0f, 3};
constexpr DeviceScreenKind kDeviceScreenTablet{768.0f, 1024.0f, 2};
}  // namespace

DeviceScreen::Kind DeviceScreen::KindFor(const Screen& view) {
    return view.Aspect() < kTabletMaxAspect ? Kind::Tablet : Kind::Phone;
}

DeviceScreen DeviceScreen::Of(const Screen& view, Kind kind) {
    const DeviceScreenKind& k = kind == Kind::Tablet ? kDeviceScreenTablet : kDeviceScreenPhone;
    const glm::vec2 canvas = Canvas::SizeFor(view);
    DeviceScreen device;
    device.kind = kind;
    // The canvas is the kind's least height, unless its width then falls short of the kind's.
    device.canvasUnitsPerUnit =
        std::min(canvas.y / k.minHeightUnits, std::max(canvas.x, 1.0f) / k.minWidthUnits);
    // A 480 x 960 view has a 960 x 1920 canvas: the ratio is min(3, 2.667), giving 360 x 720 units
    // and 1080 x 2160 pixels.
    device.widthUnits = canvas.x / device.canvasUnitsPerUnit;
    device.heightUnits = canvas.y / device.canvasUnitsPerUnit;
    // Rounded, since truncating a quotient just under a whole number would lose a pixel.
    device.widthPixels =
        static_cast<int>(std::lround(device.widthUnits * static_cast<float>(k.pixelsPerUnit)));
    device.heightPixels =
        static_cast<int>(std::lround(device.heightUnits * static_cast<float>(k.pixelsPerUnit)));
    device.dotsPerInch = 160.0f * static_cast<float>(k.pixelsPerUnit);
    return device;
}

}  // namespace rt
