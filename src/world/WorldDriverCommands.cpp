/*
 * Lets a driver play the game from outside: two commands press and lift a finger on the left or
 * right half of the play screen, and four getters read the cube's state. The presses go through
 * the UI system's input feed, not straight to the cube. Both commands share one record of which
 * halves are held.
 */
#include "world/WorldDriverCommands.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"

namespace {
constexpr int LeftHalf = 0;
constexpr int RightHalf = 1;

// Accepts exactly one argument, in lower case; on failure half keeps its value.
bool ParseHalf(const std::vector<std::string>& args, int& half) {
    if (args.size() != 1) return false;
    if (args[0] == "left") {
        half = LeftHalf;
    } else if (args[0] == "right") {
        half = RightHalf;
    } else {
        return false;
    }
    return true;
}

KZUIPlayTouchInput* Half(int half) {
    if (half == LeftHalf) return KZUIPlayScreenLeftBtn::Instance();
    return KZUIPlayScreenRightBtn::Instance();
}

int64_t FingerOf(int half) {
    return half == LeftHalf ? kDriverLeftHalfFingerId : kDriverRightHalfFingerId;
}

const KZTDCharacter* Character() {
    const KZTDUserContainer* user = KZTDUserContainer::Instance();
    return user != nullptr ? user->character : nullptr;
}
}  // namespace

void AddWorldDriverCommands(rt::Driver& driver, rt::UiSystem& ui) {
    // The commands keep this pointer after the function returns, so the UI system must outlive
    // them.
    rt::UiSystem* system = &ui;
    // Which halves the driver's fingers hold now.
    auto held = std::make_shared<std::array<bool, 2>>();

    driver.AddCommand("hold", [system, held](const std::vector<std::string>& args, nlohmann::ordered_json&) {
        int half = LeftHalf;
        if (!ParseHalf(args, half)) return std::string("hold needs one of: left, right");
        const KZUIPlayTouchInput* input = Half(half);
        const rt::RectTransform* rect = input ? input->GetNode()->GetComponent<rt::RectTransform>() : nullptr;
        // Returning here leaves an earlier press and its held flag untouched. The text returned is
        // the error; an empty string means success.
        if (rect == nullptr)
            return std::string("the play screen has no ") + args[0] + " half (no KZUIPlayScreen" +
                   (half == LeftHalf ? "Left" : "Right") + "Btn with a RectTransform)";
        // Holding again lifts the finger and puts it down anew: a fresh press.
        if ((*held)[half]) system->Feed().ReleaseFinger(FingerOf(half));
        system->Feed().PressFinger(FingerOf(half), rect->ViewCenter());
        (*held)[half] = true;
        return std::string();
    });
    driver.AddCommand("release",
                      [system, held](const std::vector<std::string>& args, nlohmann::ordered_json&) {
                          int half = LeftHalf;
                          if (!ParseHalf(args, half)) return std::string("release needs one of: left, right");
                          // Releasing a half that is not held does nothing and still counts as
                          // success.
                          if ((*held)[half]) system->Feed().ReleaseFinger(FingerOf(half));
                          (*held)[half] = false;
                          return std::string();
                      });

    // Each getter looks the cube up when it is asked, so the commands can be added before the
    // world exists.
    driver.AddGetter("stamina", [] {
        const KZTDCharacter* cube = Character();
        return nlohmann::ordered_json(cube ? cube->currStamina : 0.0f);
    });
    driver.AddGetter("moveState", [] {
        const KZTDCharacter* cube = Character();
        return nlohmann::ordered_json(ToString(cube ? cube->moveState() : KZCharacterMoveState::None));
    });
    // Without a cube this gives 0, the same as a cube standing at local z 0, so the value alone
    // does not show that there is one.
    driver.AddGetter("cubeZ", [] {
        const KZTDCharacter* cube = Character();
        return nlohmann::ordered_json(cube ? cube->GetLocalPosZ() : 0.0f);
    });
    driver.AddGetter("cycle", [] {
        const KZTDCharacter* cube = Character();
        return nlohmann::ordered_json(cube ? cube->cycle : 0);
    });
}
