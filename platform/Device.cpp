// Opened addresses and local notifications, kept and logged.
#include "platform/Device.h"

#include <cctype>
#include <stdexcept>

namespace zd {

// Records requests to open addresses and to show notifications in the engine's Device module and
// logs them; no system call is made here. The free functions of Application and Notifications
// forward to that module through get, which throws logic_error when the engine has none.
// SystemInfo reads straight from the services.
Device& Device::get() {
    auto* m = Engine::current().module<Device>();
    if (!m) throw std::logic_error("the engine has no device service");
    return *m;
}

bool Device::openUrl(const std::string& url) {
    bool ok = !url.empty();
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') ok = false;
    Engine& e = Engine::current();
    if (!ok) {
        e.log(LogLevel::Warning, "refused to open the address '" + url + "'");
        return false;
    }
    // Only accepted addresses are recorded; a refused one leaves just the warning.
    urls_.push_back(url);
    e.log(LogLevel::Info, "open address " + url);
    return true;
}

int Device::schedule(const LocalNotification& n) {
    ScheduledNotification s;
    s.id = nextId_++;
    s.notification = n;
    // A negative delay counts as zero, and the cast drops fractions: 2.9 seconds becomes 2.
    s.fireAtUtc = services().clock->nowUtcSeconds() + std::int64_t(n.delaySeconds > 0 ? n.delaySeconds : 0);
    scheduled_.push_back(s);
    Engine::current().log(LogLevel::Info, "notification in " + toText(n.delaySeconds) + " s: " + n.title + ": " +
                                              n.text);
    return s.id;
}

void Device::cancelAllNotifications() {
    // Adds up over all calls, so the count must be taken before the list is cleared.
    cancelled_ += int(scheduled_.size());
    scheduled_.clear();
    Engine::current().log(LogLevel::Info, "notifications cancelled");
}

void Application::OpenURL(const std::string& url) { Device::get().openUrl(url); }

int Notifications::schedule(const LocalNotification& n) { return Device::get().schedule(n); }
void Notifications::cancelAll() { Device::get().cancelAllNotifications(); }

int SystemInfo::systemMemorySize() { return services().memoryMB; }
const std::string& SystemInfo::systemLanguage() { return services().systemLanguage; }

}  // namespace zd
