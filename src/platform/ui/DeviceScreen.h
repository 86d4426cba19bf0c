#pragma once
// The game's view as the phone or tablet it stands for: the screen size in pixels and the
// density that the game's device rule and the ad networks read, and how many canvas units one
// density-independent unit is.
//
// On a desktop the display's own density says nothing about how large the game is drawn: the
// canvas is 1920 units high in a 540 x 960 window and in a fullscreen one alike. So the device
// follows the canvas, never the display: a view at least as tall as kTabletMaxAspect is a phone
// whose canvas is 640 units high (3 canvas units a unit, as on a 1080 x 1920 phone at 480 dpi),
// a squarer view a tablet whose canvas is 1024 units high (as on a 1536 x 2048 tablet at 320
// dpi). A view too narrow for the narrowest device of its kind (360 or 768 units wide) makes the
// device that wide and taller instead, so a banner and a rectangle always fit the game's column.
#include "platform/loop/Screen.h"

namespace rt {

struct DeviceScreen {
    enum class Kind { Phone, Tablet };

    // Height / width under which a view counts as a tablet (16:10 is one, 16:9 a phone).
    static constexpr float kTabletMaxAspect = 1.7f;

    Kind kind = Kind::Phone;
    float widthUnits = 360.0f;  // density-independent units
    float heightUnits = 640.0f;
    int widthPixels = 1080;
    int heightPixels = 1920;
    float dotsPerInch = 480.0f;       // a whole number of pixels a unit: 480 (phone) or 320 (tablet)
    float canvasUnitsPerUnit = 3.0f;  // canvas units a density-independent unit

    static Kind KindFor(const Screen& view);
    // The device of that kind with the view's shape.
    static DeviceScreen Of(const Screen& view, Kind kind);
    static DeviceScreen Of(const Screen& view) { return Of(view, KindFor(view)); }
};

}  // namespace rt
