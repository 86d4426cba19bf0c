/*
 * Shrinks a requested window size to what the display or the offscreen limit allows: ForDisplay
 * picks the area, Fit does the arithmetic.
 */
#include "platform/sdl/WindowSizeCap.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace rt {

glm::ivec2 WindowSizeCap::Fit(glm::ivec2 wanted, glm::ivec2 area) {
    if (wanted.x <= area.x && wanted.y <= area.y) return wanted;
    // The tighter side sets the scale: 1000x2000 in 1920x1000 gives 0.5, so 500x1000. The clamp
    // keeps a very thin side from truncating to 0.
    const double scale =
        std::min(static_cast<double>(area.x) / wanted.x, static_cast<double>(area.y) / wanted.y);
    return {std::clamp(static_cast<int>(wanted.x * scale), 1, area.x),
            std::clamp(static_cast<int>(wanted.y * scale), 1, area.y)};
}

glm::ivec2 WindowSizeCap::ForDisplay(glm::ivec2 wanted, bool offscreen) {
    glm::ivec2 area(OffscreenMaxSide, OffscreenMaxSide);
    std::string where = "the offscreen limit";
    SDL_Rect usable{};
    // A failed query or an empty area leaves the offscreen limit in force.
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        area = {usable.w, usable.h};
        where = "the display's usable area";
    }
    const glm::ivec2 size = Fit(wanted, area);
    if (size != wanted)
        Log::Warning("the window of " + std::to_string(wanted.x) + "x" + std::to_string(wanted.y) +
                     " points is larger than " + where + " (" + std::to_string(area.x) + "x" +
                     std::to_string(area.y) + "); it opens at " + std::to_string(size.x) + "x" +
                     std::to_string(size.y));
    return size;
}

}  // namespace rt
