#include "platform/ui/UiDriverCommands.h"

#include <string>
#include <vector>

#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rt {

void AddUiDriverCommands(Driver& driver, UiSystem& ui) {
    Driver* d = &driver;
    UiSystem* system = &ui;
    driver.AddCommand(
        "tap",
        [d, system](const std::vector<std::string>& args, nlohmann::ordered_json& reply) -> std::string {
            if (args.empty())
                return "tap needs the name or path of a UI element (tap \"Play Btn\", tap \"Home Panel/Play "
                       "Btn\")";
            std::string name = args[0];
            for (size_t i = 1; i < args.size(); ++i)
                name += " " + args[i];
            system->LayOut();  // a grid filled since the last walk has its cells placed
            Node* element = system->FindElement(name);
            if (element == nullptr) return "no active UI element named \"" + name + "\"";
            const RectTransform* rect = element->GetComponent<RectTransform>();
            if (rect == nullptr)
                return "\"" + name + "\" is not a UI element (its node has no RectTransform)";

            const glm::vec2 centre = rect->ViewCenter();
            Node* target = system->TouchTarget(centre);
            reply["hit"] = target ? nlohmann::ordered_json(target->Name()) : nlohmann::ordered_json(nullptr);
            system->Feed().PressFinger(kDriverTapFingerId, centre);
            d->StepFrames(1);
            system->Feed().ReleaseFinger(kDriverTapFingerId, centre);
            d->StepFrames(1);
            return {};
        });
}

}  // namespace rt
