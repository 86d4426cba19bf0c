#pragma once
// The desktop's notification popups as the local notification service uses them: show one
// (title and body, with a default action), close one shown earlier, and hear when the player
// clicked one of ours.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // False when there is nothing to show notifications on at all (no session bus);
    // `reason` then says why.
    virtual bool IsAvailable(std::string& reason) = 0;
    // Shows a notification; on success `shownId` is the desktop's id for it. On failure `reason`
    // says why (no notification service, the call timed out...).
    virtual bool Show(std::string_view title, std::string_view body, uint32_t& shownId,
                      std::string& reason) = 0;
    virtual void Close(uint32_t shownId) = 0;
    // Handles what the desktop told us since the last call; true once for each click on one of
    // our notifications.
    virtual bool TakeActivated() = 0;
};

}  // namespace rt
