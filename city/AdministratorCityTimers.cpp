// The city's wall-clock state: TimeText keys, the countdown on screen and the recovery of burning territories.
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/territory.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "platform/Text.h"

using namespace zd;

double AdministratorCity::calculateHours(const DateTime& moment) {
    return (DateTime::now() - moment).totalHours();
}

DateTime AdministratorCity::readTimeText(const std::string& baseName) const {
    const std::optional<std::string> text = PlayerData::GetString(key(baseName));
    if (text)
        if (std::optional<DateTime> moment = DateTime::TryParse(*text)) return *moment;
    const DateTime now = DateTime::now();
    writeTimeText(baseName, now);
    return now;
}

void AdministratorCity::writeTimeText(const std::string& baseName, const DateTime& moment) const {
    PlayerData::SetString(key(baseName), moment.ToString());
}

// ---- countdown ----

void AdministratorCity::updateTime(Ref<Text> text, DateTime moment, std::string endMethod) {
    // A countdown left from a panel closed and opened again must not go on beside this one.
    countdown_.stop();
    countdown_ = StartCoroutine(countdown(std::move(text), moment, std::move(endMethod)));
}

Routine AdministratorCity::countdown(Ref<Text> text, DateTime moment, std::string endMethod) {
    while (timer) {
        const TimeSpan remaining = moment - DateTime::now();
        if (remaining < TimeSpan(0)) {
            timer = false;
            if (!endMethod.empty()) invoke(endMethod, 0);
            co_return;
        }
        TimeDif = DateTime() + remaining;
        if (text) text->text = TimeDif.ToString("HH:mm:ss");
        co_await wait(1);
    }
}

// ---- burning territories ----

void AdministratorCity::updateTerritories() {
    int unlocked = 0;
    for (const Ref<territory>& t : territories)
        if (t && float(t->splendor) <= splendor) ++unlocked;
    // With every open territory burning nothing could be attacked: the three oldest recover at once.
    if (int(burning.size()) == unlocked) {
        burning.erase(burning.begin(), burning.begin() + std::min<std::ptrdiff_t>(3, std::ptrdiff_t(burning.size())));
        saveBurning();
    }

    const DateTime now = DateTime::now();
    if (!burning.empty()) {
        const double period = difficulties2 * 6.0;
        double elapsed = (now - readTimeText("TimeAttack")).totalMinutes();
        bool recovered = false;
        while (elapsed >= period && !burning.empty()) {
            burning.erase(burning.begin());
            elapsed -= period;
            recovered = true;
        }
        // What is left of the elapsed time is dropped.
        if (recovered) {
            writeTimeText("TimeAttack", now);
            saveBurning();
        }
    } else {
        writeTimeText("TimeAttack", now);
    }

    for (const std::string& entry : burning) territories.at(std::size_t(std::stoi(entry)))->burn();
}

void AdministratorCity::saveBurning() {
    PlayerData::SetString(key("burning"), CommaList::join(burning));
}
