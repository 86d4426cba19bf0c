#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications) on the D-Bus session bus, with GDBus.
//
// The bus is the one at `busAddress`, or, when that is empty, the session bus named by
// DBUS_SESSION_BUS_ADDRESS; with neither there is no bus (no auto-launch: a game must not
// start daemons). Calls are synchronous with a short timeout: they happen only when a
// reminder falls due, never in a play frame. Clicks arrive as signals, dispatched on a private
// main context when TakeActivated runs, so they never touch the process's default context.
#include <set>
#include <string>

#include "platform/services/DesktopNotifier.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;

namespace rt {

class DBusDesktopNotifier final : public DesktopNotifier {
public:
    static constexpr const char* AppName = "Road Trot";
    static constexpr int CallTimeoutMs = 2000;

    explicit DBusDesktopNotifier(std::string busAddress = {});
    ~DBusDesktopNotifier() override;
    DBusDesktopNotifier(const DBusDesktopNotifier&) = delete;
    DBusDesktopNotifier& operator=(const DBusDesktopNotifier&) = delete;

    bool IsAvailable(std::string& reason) override;
    bool Show(std::string_view title, std::string_view body, uint32_t& shownId, std::string& reason) override;
    void Close(uint32_t shownId) override;
    bool TakeActivated() override;

private:
    static void OnSignal(GDBusConnection* connection, const char* sender, const char* path,
                         const char* interfaceName, const char* signalName, void* parameters, void* self);

    GDBusConnection* connection_ = nullptr;
    GMainContext* context_ = nullptr;
    unsigned subscription_ = 0;
    std::string unavailableReason_;
    std::set<uint32_t> shownIds_;
    int activatedCount_ = 0;
};

}  // namespace rt
