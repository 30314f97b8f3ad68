// Device services: the culture's date-and-time text and its parser, local time, addresses opened,
// local notifications, and rewarded adverts whose answers come on another thread and reach the game only on
// the main thread.
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "platform/Adverts.h"
#include "platform/DateTime.h"
#include "platform/Device.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;

namespace {

using DeviceTest = EngineTest;

// ---- date and time ----

TEST_F(DeviceTest, TheCulturesGeneralTextOfNowAndItsRoundTrip) {
    // The test clock stands at 18:00 UTC on this day, with no zone offset unless a test puts in
    // another clock.
    EXPECT_EQ(DateTime::now().ToString(), "12/25/2026 6:00:00 PM");   // en-US unless set otherwise
    struct Case {
        const char* culture;
        DateTime moment;
        const char* text;
    };
    // The cases cover what differs between cultures: the order of day and month, the separators,
    // leading zeros, and 12 or 24 hours. On the 12-hour clock, hour 0 is written as 12 AM and noon
    // as 12 PM.
    const Case cases[] = {
        {"en-US", DateTime(2026, 12, 25, 18, 0, 0), "12/25/2026 6:00:00 PM"},
        {"en-US", DateTime(2024, 2, 29, 0, 5, 9), "2/29/2024 12:05:09 AM"},
        {"en-US", DateTime(2026, 1, 1, 12, 0, 0), "1/1/2026 12:00:00 PM"},
        {"en-US", DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
        {"en-GB", DateTime(2026, 3, 4, 7, 8, 9), "04/03/2026 07:08:09"},
        {"de-DE", DateTime(2026, 3, 4, 17, 8, 9), "04.03.2026 17:08:09"},
        {"ja-JP", DateTime(2026, 3, 4, 7, 8, 9), "2026/03/04 7:08:09"},
        {"tr-TR", DateTime(2026, 3, 4, 7, 8, 9), "4.03.2026 07:08:09"},
        {"ko-KR", DateTime(2026, 3, 4, 19, 8, 9), "2026-03-04 \xEC\x98\xA4\xED\x9B\x84 7:08:09"},
        {"xx-XX", DateTime(2026, 3, 4, 7, 8, 9), "03/04/2026 07:08:09"},   // unknown: culture-neutral
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        // The culture is looked up at each call, so it must be set before both the writing and the
        // reading.
        services().culture = c.culture;
        EXPECT_EQ(c.moment.ToString(), c.text);
        // Reading the text back gives the same moment, since the moments here have no fractions of
        // a second to lose.
        EXPECT_EQ(DateTime::Parse(c.text), c.moment);
    }
}

TEST_F(DeviceTest, TextThatIsNotADateAndTimeOfTheCultureFailsToParse) {
    // In order: empty, no date at all, month 13, 30 February, 29 February outside a leap year,
    // hour 13 on a 12-hour clock, minute 60, no AM or PM, words left over, another culture's form,
    // and a two-digit year.
    const char* bad[] = {"", "soon", "13/25/2026 6:00:00 PM", "2/30/2026 6:00:00 PM", "2/29/2026 6:00:00 PM",
                         "12/25/2026 13:00:00 PM", "12/25/2026 6:60:00 PM", "12/25/2026 6:00:00",
                         "12/25/2026 6:00:00 PM tomorrow", "25.12.2026 18:00:00", "12/25/26 6:00:00 PM"};
    for (const char* text : bad) {
        // Both ways of reading must agree: TryParse comes back empty for the same texts on which
        // Parse throws.
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
        EXPECT_THROW(DateTime::Parse(text), FormatError) << text;
    }
    // What a person or another writer may add: blanks around, small letters, one-digit fields.
    EXPECT_EQ(DateTime::Parse("  12/25/2026 6:00:00 pm "), DateTime(2026, 12, 25, 18, 0, 0));
    services().culture = "de-DE";
    // The day comes first in this culture, so 5.1. is 5 January and not 1 May.
    EXPECT_EQ(DateTime::Parse("5.1.2026 8:03:04"), DateTime(2026, 1, 5, 8, 3, 4));
    // Text that was good under en-US is refused now: the current culture alone decides, with no
    // falling back to others.
    EXPECT_FALSE(DateTime::TryParse("12/25/2026 6:00:00 PM"));
}

TEST_F(DeviceTest, LocalTimeCarriesTheZonesOffsetAndArithmeticCountsWholeSeconds) {
    // The same instant as the default clock, but in a zone 3 hours ahead: 18:00 UTC is 21:00
    // local.
    services().clock = std::make_unique<FakeClock>(1798221600, 3 * 3600);
    EXPECT_EQ(DateTime::now(), DateTime(2026, 12, 25, 21, 0, 0));
    EXPECT_EQ(DateTime::utcNow(), DateTime(2026, 12, 25, 18, 0, 0));
    // The way a stored finishing time travels: 21:00 plus 8 hours is 05:00 the next day, written
    // as text and read back.
    const DateTime built = DateTime::Parse(DateTime::now().AddHours(8).ToString());
    EXPECT_EQ(built, DateTime(2026, 12, 26, 5, 0, 0));
    // Now minus a moment still to come is negative, so -8 means that 8 hours are left.
    EXPECT_DOUBLE_EQ((DateTime::now() - built).totalHours(), -8);
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0).AddHours(2), DateTime(2024, 2, 29, 1, 0, 0));
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));
    // Going past the last day of year 9999 throws and does not wrap around.
    EXPECT_THROW(DateTime(9999, 12, 31, 23, 0, 0).AddHours(1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
}

// The calendar's edges: leap centuries, month lengths, the first and last days, and the Unix epoch.
TEST_F(DeviceTest, TheCalendarKnowsItsLeapYearsMonthsAndEnds) {
    // Century years are leap years only when 400 divides them, so 2000 and 2400 are but 1900 is
    // not. Day 257 and month 268 would turn into 1 and 12 if cut to eight bits, so the range has
    // to be checked on the full number.
    const struct {
        int y, m, d;
        bool valid;
    } dates[] = {
        {2000, 2, 29, true}, {1900, 2, 29, false}, {2400, 2, 29, true}, {2023, 2, 29, false},
        {2026, 4, 31, false}, {2026, 4, 30, true}, {1, 1, 1, true},     {9999, 12, 31, true},
        {0, 12, 31, false},  {10000, 1, 1, false}, {2026, 13, 1, false}, {2026, 1, 257, false},
        {2026, 0, 1, false}, {2026, 268, 1, false},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        if (!c.valid) {
            EXPECT_THROW(DateTime(c.y, c.m, c.d), std::out_of_range);
            // The constructor threw, so there is no date whose parts could be looked at.
            continue;
        }
        // A time other than midnight makes the round trip through Unix seconds cover hours,
        // minutes and seconds too. The date in year 1 takes it far below zero.
        const DateTime at(c.y, c.m, c.d, 13, 14, 15);
        EXPECT_EQ(at.year(), c.y);
        EXPECT_EQ(at.month(), c.m);
        EXPECT_EQ(at.day(), c.d);
        EXPECT_EQ(DateTime::fromUnixSeconds(at.unixSeconds()), at);
    }
    EXPECT_EQ(DateTime::fromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(1970, 1, 2).unixSeconds(), 86400);
    // 2000 was a leap year, so from one New Year to the next there are 366 days.
    EXPECT_EQ((DateTime(2001, 1, 1) - DateTime(2000, 1, 1)).totalDays(), 366);
    EXPECT_EQ(DateTime(2000, 2, 28).AddDays(1).day(), 29);
    // A default date is midnight on the first day that can be represented. The next test builds on
    // this to show a span as a time of day.
    EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
}

TEST_F(DeviceTest, ARemainingSpanShowsAsHoursOfTheDay) {
    const struct {
        double hours;
        const char* text;
    } cases[] = {{12, "12:00:00"}, {0.5 + 1.0 / 3600, "00:30:01"}, {25, "01:00:00"}};
    // Adding a span to midnight and printing the time shows it as a clock, but whole days drop
    // out: 25 hours read as 01:00:00. The second case is 1801 s, which has no exact value in hours
    // as a double and must still come out as 00:30:01.
    for (auto c : cases) EXPECT_EQ((DateTime() + TimeSpan::FromHours(c.hours)).ToString("HH:mm:ss"), c.text);
    const TimeSpan s = DateTime(2026, 1, 2, 3, 4, 5) - DateTime(2026, 1, 1);
    EXPECT_EQ(s.days(), 1);
    // The parts are what remains after the larger units, so this is 3 and not the 27 hours of the
    // whole span.
    EXPECT_EQ(s.hours(), 3);
    EXPECT_EQ(s.minutes(), 4);
    EXPECT_EQ(s.seconds(), 5);
}

// ---- addresses and notifications ----

TEST_F(DeviceTest, OpenedAddressesAreRecordedAndUnsafeOnesRefused) {
    Application::OpenURL("https://example.org/game?id=1");
    // An empty address, one with a blank and one with a line break are dropped without an
    // exception, and the record keeps just the first address.
    Application::OpenURL("");
    Application::OpenURL("https://example.org/a b");
    Application::OpenURL("https://example.org/\n");
    EXPECT_THAT(Device::get().openedUrls(), ElementsAre("https://example.org/game?id=1"));
}

TEST_F(DeviceTest, NotificationsAreScheduledWithEverythingTheyCarryAndCancelledTogether) {
    LocalNotification n{"Zidadoz", "You have a new mission.", 12 * 3600, {0, 0, 1, 1}, "icon_0", "icon_1"};
    Notifications::schedule(n);
    // The same variable is changed and scheduled again. The first entry still has its old text
    // further down, so scheduling takes a copy.
    n.text = "Your ship is ready.";
    n.delaySeconds = 4 * 3600;
    Notifications::schedule(n);
    const auto& s = Device::get().scheduled();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].notification.title, "Zidadoz");
    EXPECT_EQ(s[0].notification.text, "You have a new mission.");
    EXPECT_EQ(s[0].notification.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(s[0].notification.smallIcon, "icon_0");
    // The delay is counted from the clock's time at scheduling: 12 hours after 18:00 UTC is 06:00
    // the next morning. Entries stay in the order they were scheduled, even though the second one
    // is due first.
    EXPECT_EQ(s[0].fireAtUtc, 1798221600 + 12 * 3600);
    EXPECT_EQ(s[1].fireAtUtc, 1798221600 + 4 * 3600);
    EXPECT_NE(s[0].id, s[1].id);
    Notifications::cancelAll();
    EXPECT_TRUE(Device::get().scheduled().empty());
    // Counts the notifications taken back, not the calls: one cancelAll removed two.
    EXPECT_EQ(Device::get().cancelled(), 2);
}

// ---- rewarded adverts ----

class Advertising : public EngineTest {
protected:
    // The network is put into the services before a test uses an advert. The fixture keeps its own
    // pointer to it, to steer its answers and read its calls.
    Advertising() : network(std::make_shared<ScriptedAdService>()) {
        services().adverts = network;
        services().advertAccountId = "account-1";
    }
    RewardedAd ad{"market"};
    std::shared_ptr<ScriptedAdService> network;
    std::vector<std::string> heard;
    std::vector<std::thread::id> handlerThreads;
    // Notes what is heard and, for rewards and closings, on which thread the handler ran. The
    // handlers hold on to the fixture, so the advert must not call them after it is gone.
    void watch(RewardedAd& a) {
        a.onRewardEarned([this] {
            heard.push_back("reward");
            handlerThreads.push_back(std::this_thread::get_id());
        });
        a.onClosed([this] {
            heard.push_back("closed");
            handlerThreads.push_back(std::this_thread::get_id());
        });
        a.onLoadFailed([this](const std::string& why) { heard.push_back("failed: " + why); });
    }
};

TEST_F(Advertising, AnswersFromTheNetworksThreadReachTheGameOnlyOnTheMainThread) {
    network->setWaitForWorkers(false);
    // Answers are held back so that the test decides when they arrive. The three frames below pass
    // without one.
    network->hold();
    watch(ad);
    bool started = false;
    MobileAds::initialize([&] { started = true; });
    ad.load(AdRequest().addExtra("max_ad_content_rating", "T"));
    t.step(3);
    EXPECT_FALSE(started);
    EXPECT_FALSE(ad.isLoaded());

    network->release();
    network->waitIdle();   // the answers are in, but wait for the main thread
    // The worker has answered by now, but neither the callback nor the loaded state changes until
    // a frame runs on the main thread.
    EXPECT_FALSE(started);
    EXPECT_FALSE(ad.isLoaded());
    t.step();
    EXPECT_TRUE(started);
    EXPECT_TRUE(ad.isLoaded());

    ad.show();
    EXPECT_FALSE(ad.isLoaded());   // an advert shows once
    network->waitIdle();
    EXPECT_TRUE(heard.empty());
    // The handlers run inside this step, the reward before the closing.
    t.step();
    EXPECT_THAT(heard, ElementsAre("reward", "closed"));
    EXPECT_THAT(handlerThreads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
    const auto workers = network->callbackThreads();
    // An empty set would let the next check pass without proving anything.
    ASSERT_FALSE(workers.empty());
    EXPECT_FALSE(workers.contains(std::this_thread::get_id()));

    const auto calls = network->calls();
    // The calls are read by position below, so a wrong number has to end the test here.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].what, "initialize");
    // The account id comes from the services, as the game's call to initialize does not pass one.
    EXPECT_EQ(calls[0].id, "account-1");
    EXPECT_EQ(calls[1].what, "load");
    EXPECT_EQ(calls[1].id, "market");
    EXPECT_THAT(calls[1].extras, ElementsAre(std::pair<const std::string, std::string>("max_ad_content_rating", "T")));
    EXPECT_EQ(calls[2].what, "show");
}

TEST_F(Advertising, AnAdvertNotLoadedIsNotShownAndAFailedLoadIsHeard) {
    watch(ad);
    network->setFill(false);
    ad.load(AdRequest());
    // A show that comes too early is dropped, not kept for later: nothing appears once the answer
    // is in.
    ad.show();   // before the answer: nothing
    t.step();
    EXPECT_THAT(heard, ElementsAre("failed: no fill"));
    EXPECT_FALSE(ad.isLoaded());
    // Showing after a failed load does nothing either, apart from a line in the log.
    ad.show();
    t.step();
    EXPECT_THAT(heard, ElementsAre("failed: no fill"));
    EXPECT_THAT(t.log().lines.back(), ::testing::HasSubstr("shown before it loaded"));
    network->setFill(true);
    network->setWatched(false);
    // The same advert object can be loaded again after a failure, and its handlers are still in
    // place.
    ad.load(AdRequest());
    t.step();
    ad.show();
    t.step();
    EXPECT_THAT(heard, ElementsAre("failed: no fill", "closed"));   // skipped: no reward
}

TEST_F(Advertising, AnAdvertReplacedWhileOnScreenStillReportsItsClosing) {
    // The placement's pattern: each reward and each closing loads a fresh advert in place of the last.
    int rewards = 0, closings = 0;
    // Kept in a std::function and captured by reference so that the handlers can call it again. It
    // replaces the advert from inside that advert's own reward handler, before its closing has
    // been told.
    std::function<void()> reload = [&] {
        ad = RewardedAd("market");
        ad.onRewardEarned([&] {
            ++rewards;
            reload();
        });
        ad.onClosed([&] {
            ++closings;
            reload();
        });
        ad.load(AdRequest().addExtra("max_ad_content_rating", "T"));
    };
    reload();
    t.step();
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    // Frames for the reward and the closing to be heard and for the advert loaded last to get its
    // answer.
    t.step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(ad.isLoaded());
    int loads = 0;
    // The comparison adds 1 for a load and 0 for other calls.
    for (const auto& c : network->calls()) loads += c.what == "load";
    // One load at the start, one after the reward and one after the closing.
    EXPECT_EQ(loads, 3);
}

TEST_F(Advertising, WithoutANetworkGivenAScriptedOneFillsEveryRequest) {
    services().adverts.reset();
    watch(ad);
    ad.load(AdRequest());
    t.step();
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    t.step();
    EXPECT_THAT(heard, ElementsAre("reward", "closed"));
}

}  // namespace
