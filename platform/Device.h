// What the game asks of the device besides files and clocks: opening an address and local notifications,
// both recorded (and logged) so tests and the player can show them, and the device's facts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace zd {

struct LocalNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0;
    Color color;
    std::string smallIcon;
    std::string largeIcon;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    std::int64_t fireAtUtc = 0;   // wall-clock seconds
};

class Device : public EngineModule {
public:
    // Refuses (with a warning) an address that is empty or holds blanks or control characters.
    bool openUrl(const std::string& url);
    int schedule(const LocalNotification& n);
    void cancelAllNotifications();

    const std::vector<std::string>& openedUrls() const { return urls_; }
    // Scheduled and not cancelled, in scheduling order (those whose time has come included).
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    int cancelled() const { return cancelled_; }

    static Device& get();

private:
    std::vector<std::string> urls_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
    int cancelled_ = 0;
};

namespace Notifications {
int schedule(const LocalNotification& n);   // the notification's id
void cancelAll();
}  // namespace Notifications

namespace SystemInfo {
int systemMemorySize();            // in MB
const std::string& systemLanguage();   // as the device names it: "English", "Chinese", ...
}  // namespace SystemInfo

}  // namespace zd
