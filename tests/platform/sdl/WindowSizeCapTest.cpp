#include "platform/sdl/WindowSizeCap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace rt {
namespace {

// A size that fits is kept; a larger one shrinks in proportion to the area, never to nothing.
TEST(WindowSizeCap, ShrinksInProportionToFit) {
    const struct {
        glm::ivec2 wanted, area, size;
    } cases[] = {
        {{540, 960}, {1920, 1080}, {540, 960}},    {{16384, 16384}, {8192, 8192}, {8192, 8192}},
        {{1080, 1920}, {1920, 1050}, {590, 1050}}, {{16384, 100}, {8192, 8192}, {8192, 50}},
        {{100, 16384}, {1920, 1080}, {6, 1080}},   {{8192, 8192}, {8192, 8192}, {8192, 8192}},
    };
    for (const auto& c : cases) {
        const glm::ivec2 size = WindowSizeCap::Fit(c.wanted, c.area);
        EXPECT_EQ(size, c.size) << c.wanted.x << "x" << c.wanted.y << " in " << c.area.x << "x" << c.area.y;
    }
}

// Offscreen there is no display: 8192 per side, said in one line.
TEST(WindowSizeCap, OffscreenStopsAt8192PerSideAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(WindowSizeCap::ForDisplay({16384, 16384}, true), glm::ivec2(8192, 8192));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "16384x16384 points is larger than the offscreen limit"));
    EXPECT_EQ(WindowSizeCap::ForDisplay({540, 960}, true), glm::ivec2(540, 960));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace rt
