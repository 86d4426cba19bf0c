#pragma once
// The desktop's notification popups as the local notification service uses them: show one
// (title and body, with a default action), close one shown earlier, and hear when the player
// clicked one of ours. Nothing here waits for the desktop: a request returns at once and its
// answer comes later, taken on the game's thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

struct DesktopAnswer {
    enum class Kind {
        Shown,        // the notification of `ticket` is on the desktop as `shownId`
        NotShown,     // the notification of `ticket` could not be shown; `reason` says why
        Activated,    // the player clicked one of ours
        Unavailable,  // the desktop cannot be reached at all (the bus); `reason` says why
    };
    Kind kind = Kind::NotShown;
    int64_t ticket = 0;
    uint32_t shownId = 0;
    std::string reason;
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // False when it is known at once that there is nothing to show notifications on (no session
    // bus); `reason` then says why. True does not promise that a show will succeed.
    virtual bool IsAvailable(std::string& reason) = 0;
    // Asks for a notification; the answer (Shown or NotShown, with the same `ticket`) comes
    // through TakeAnswer.
    virtual void Show(int64_t ticket, std::string_view title, std::string_view body) = 0;
    virtual void Close(uint32_t shownId) = 0;
    // The next answer that arrived since the last call, oldest first; false when there is none.
    // Cheap when there is none (the game asks every frame).
    virtual bool TakeAnswer(DesktopAnswer& answer) = 0;
};

}  // namespace rt
