/*
 * Registers the UI getters and the tap command on the driver; each finds its elements through the
 * UI system. The text getter and tap report failure as a message and success as an empty string.
 * Both lay out before the lookup, and tap then sends a real press and release through the pointer
 * feed.
 */
#include "platform/ui/UiDriverCommands.h"

#include <string>
#include <vector>

#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rt {

namespace {

// The element's path from its canvas root, the root's name first: what tap PATH takes.
std::string CanvasPath(const Node* node) {
    std::string path = node->Name();
    // Builds the path from the leaf upwards: "Play Btn", "Home Panel/Play Btn", "Canvas/Home
    // Panel/Play Btn". A nested canvas does not end the climb; with no root canvas above, the path
    // runs to the topmost node.
    for (const Node* up = node->Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
        if (const Canvas* canvas = up->GetComponent<Canvas>(); canvas && canvas->IsRoot()) break;
    }
    return path;
}

std::string NameOf(const std::vector<std::string>& args) {
    // Joins the words with single blanks, so Yes Btn as two arguments and "Yes Btn" as one give
    // the same name.
    std::string name;
    for (const std::string& arg : args)
        name += (name.empty() ? "" : " ") + arg;
    return name;
}

}  // namespace

void AddUiDriverCommands(Driver& driver, UiSystem& ui) {
    // The handlers capture these pointers, so both objects must live as long as the handlers can
    // be called.
    Driver* d = &driver;
    UiSystem* system = &ui;
    driver.AddGetter("buttons", [system] {
        nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
        for (const Node* node : system->TappableButtons())
            buttons.push_back({{"name", node->Name()}, {"path", CanvasPath(node)}});
        return buttons;
    });
    driver.AddSubjectGetter("text",
                            [system](const std::string& name, nlohmann::ordered_json& value) -> std::string {
                                system->LayOut();
                                const Node* element = system->FindElement(name);
                                if (element == nullptr) return "no active UI element named \"" + name + "\"";
                                const Text* text = element->GetComponent<Text>();
                                if (text == nullptr)
                                    return "\"" + name + "\" shows no text (its node has no Text)";
                                value = text->text;
                                return {};
                            });
    driver.AddCommand(
        "tap",
        [d, system](const std::vector<std::string>& args, nlohmann::ordered_json& reply) -> std::string {
            if (args.empty())
                return "tap needs the name or path of a UI element (tap \"Play Btn\", tap \"Home Panel/Play "
                       "Btn\")";
            const std::string name = NameOf(args);
            system->LayOut();  // a grid filled since the last walk has its cells placed
            Node* element = system->FindElement(name);
            if (element == nullptr) return "no active UI element named \"" + name + "\"";
            const RectTransform* rect = element->GetComponent<RectTransform>();
            if (rect == nullptr)
                return "\"" + name + "\" is not a UI element (its node has no RectTransform)";

            const glm::vec2 centre = rect->ViewCenter();
            // Asked before the press, as the frames stepped below may change what lies under the
            // finger. The hit may be another node than the one named; the tap still goes ahead.
            Node* target = system->TouchTarget(centre);
            reply["hit"] = target ? nlohmann::ordered_json(target->Name()) : nlohmann::ordered_json(nullptr);
            system->Feed().PressFinger(kDriverTapFingerId, centre);
            // A frame between press and release keeps the two from falling into the same one.
            d->StepFrames(1);
            system->Feed().ReleaseFinger(kDriverTapFingerId, centre);
            d->StepFrames(1);
            return {};
        });
}

}  // namespace rt
