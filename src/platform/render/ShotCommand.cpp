/*
 * Registers a driver command that checks its file name, acquires a renderer, captures the current
 * frame and writes it out, stopping at the first step that fails. The handler returns the error
 * text, and an empty string stands for success.
 */
#include "platform/render/ShotCommand.h"

#include <algorithm>
#include <cctype>

#include "platform/driver/Driver.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

namespace rt {
namespace {
bool EndsWithPng(const std::string& name) {
    // A bare ".png" is refused too: four characters or fewer leave no name before the extension.
    if (name.size() <= 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}
}  // namespace

void AddShotCommand(Driver& driver, Engine& engine) {
    // The handler keeps a reference to the engine, so the engine must outlive the registered
    // command.
    driver.AddCommand(
        "shot",
        [&engine](const std::vector<std::string>& args, nlohmann::ordered_json& reply) -> std::string {
            if (args.size() != 1 || !EndsWithPng(args[0])) return "shot needs one file name ending in .png";
            Renderer* renderer = engine.GetBackend().AcquireRenderer();
            if (!renderer) return "no picture can be rendered: " + engine.GetBackend().RendererProblem();
            Image image;
            std::string why;
            if (!renderer->CaptureFrame(engine.Root(), Screen::Current(), image, &why)) return why;
            if (!SavePng(args[0], image, &why)) return why;
            reply["file"] = args[0];
            return {};
        });
}

}  // namespace rt
