#pragma once
// Checks on a frame the game drew: the picture saved through the driver's "shot" (kept in
// RT_UI_SHOT_DIR when that is set), the colour at a point of a UI element, and a colour near
// the one expected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/driver/Driver.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rt::test {

inline Image TakeShot(Driver& driver, const std::filesystem::path& dir, const std::string& name) {
    const std::filesystem::path file = dir / name;
    EXPECT_EQ(nlohmann::json::parse(driver.Execute("shot " + file.string()))["ok"], true) << name;
    Image image;
    std::string why;
    EXPECT_TRUE(LoadPng(file, image, &why)) << why;
    if (const char* keep = std::getenv("RT_UI_SHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return image;
}

// The colour at a point of an element (fractions of its rectangle, from its lower left).
inline Color32 ColourAt(const UiSystem& ui, const Image& image, const std::string& path, glm::vec2 fraction) {
    Node* node = ui.FindElement(path);
    EXPECT_NE(node, nullptr) << path;
    if (node == nullptr) return {};
    glm::vec2 corners[4];
    node->GetComponent<RectTransform>()->GetViewCorners(corners);
    const glm::vec2 p = glm::mix(glm::mix(corners[0], corners[3], fraction.x),
                                 glm::mix(corners[1], corners[2], fraction.x), fraction.y);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

inline ::testing::AssertionResult NearColour(Color32 c, int r, int g, int b) {
    if (std::abs(c.r - r) < 14 && std::abs(c.g - g) < 14 && std::abs(c.b - b) < 14)
        return ::testing::AssertionSuccess() << "near";
    return ::testing::AssertionFailure()
           << "the colour is " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
}

}  // namespace rt::test
