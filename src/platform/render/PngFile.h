#pragma once
// PNG files to and from images in memory (RGBA, 8 bits a channel, rows from the top).
// On failure both return false and say why (which file, what went wrong) in `why`, or in the
// log when `why` is null. SavePng writes a temporary file beside the target and renames it over
// the target, so a failed save never leaves a half-written picture under the asked name.
#include <filesystem>
#include <string>

#include "platform/render/Image.h"

namespace rt {

bool LoadPng(const std::filesystem::path& path, Image& out, std::string* why = nullptr);
bool SavePng(const std::filesystem::path& path, const Image& image, std::string* why = nullptr);

}  // namespace rt
