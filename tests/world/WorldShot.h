#pragma once
// Pictures of the world for the screenshot tests: a frame rendered off-screen (also saved to
// RT_WORLD_SHOT_DIR when that is set, to look at), and how much of a small square round a world
// point passes a colour test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/loop/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace world_test {

inline rt::Image CaptureWorld(rt::Renderer& renderer, rt::Node& root, const char* name) {
    rt::Image image;
    std::string why;
    EXPECT_TRUE(renderer.CaptureFrame(root, rt::Screen::Current(), image, &why)) << why;
    if (const char* folder = std::getenv("RT_WORLD_SHOT_DIR")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(rt::SavePng(std::filesystem::path(folder) / (std::string(name) + ".png"), image, &why))
            << why;
    }
    return image;
}

// The share of pixels passing `test` in a square of 2 * half + 1 pixels round where `world` lands.
template <class Test>
double ShareAround(const rt::Camera& view, const rt::Image& image, glm::vec3 world, int half, Test test) {
    const glm::vec3 p = view.WorldToPixel(world, image.width, image.height);
    int hits = 0, all = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y)
        for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            ++all;
            hits += test(image.At(x, y)) ? 1 : 0;
        }
    return all > 0 ? static_cast<double>(hits) / all : 0.0;
}

}  // namespace world_test
