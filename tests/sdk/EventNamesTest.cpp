/*
 * Pins down the exact text of event names, log lines and formatted messages, then follows events
 * into the two services that receive them. The naming and utility tests call static functions and
 * need no running SDK. The ProgressEvents tests use the fixture and set or leave alone the ready
 * flag, which decides whether analytics receives an event at once or it is queued. Attribution
 * gets its events in both situations, under a cleaned name.
 */
#include <gtest/gtest.h>

#include "sdk/FirebaseManager.h"
#include "sdk/HX_Utils.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using HalcyraSDK::FirebaseManager;

struct DayCase {
    int day;
    const char* start;
    const char* end;
};

// The cases sit on both sides of the padding limit, 9 and 10. Day 123 shows that two digits are a
// minimum width and that longer numbers are not cut.
TEST(ProgressEventNames, DaysHaveTwoDigitsBelowTen) {
    const DayCase cases[] = {{0, "start_day00", "end_day00"},  {3, "start_day03", "end_day03"},
                             {9, "start_day09", "end_day09"},  {10, "start_day10", "end_day10"},
                             {12, "start_day12", "end_day12"}, {123, "start_day123", "end_day123"}};
    for (const DayCase& c : cases) {
        EXPECT_EQ(FirebaseManager::StartDayEventName(c.day), c.start) << c.day;
        EXPECT_EQ(FirebaseManager::EndDayEventName(c.day), c.end) << c.day;
    }
}

struct CustomerCase {
    int customer;
    int day;
    const char* start;
    const char* end;
};

// The functions take the customer first, while the name puts the day first. Rows such as customer
// 2 on day 3 would fail if the two were swapped.
TEST(ProgressEventNames, CustomerEventsPadDayAndCustomer) {
    const CustomerCase cases[] = {{2, 3, "start_day03_customer02", "end_day03_customer02"},
                                  {10, 12, "start_day12_customer10", "end_day12_customer10"},
                                  {10, 9, "start_day09_customer10", "end_day09_customer10"},
                                  {9, 10, "start_day10_customer09", "end_day10_customer09"},
                                  {1, 0, "start_day00_customer01", "end_day00_customer01"}};
    for (const CustomerCase& c : cases) {
        EXPECT_EQ(FirebaseManager::CustomerStartEventName(c.customer, c.day), c.start);
        EXPECT_EQ(FirebaseManager::CustomerEndEventName(c.customer, c.day), c.end);
    }
}

TEST(AttributionEventNames, BlanksHyphensCommasAndFullStopsBecomeUnderscores) {
    // Replacement is character for character: two blanks and two full stops become four
    // underscores, with no merging or trimming. Colons, semicolons and exclamation marks pass
    // through, and an empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {{"a b-c,d.e", "a_b_c_d_e"},
                                                         {"start_day03", "start_day03"},
                                                         {"  ..", "____"},
                                                         {"keep:this;and_that!", "keep:this;and_that!"},
                                                         {"", ""}};
    for (auto [in, out] : cases) EXPECT_EQ(FirebaseManager::AttributionEventName(in), out) << in;
}

TEST(SdkUtils, FormatReplacesNumberedPlaceholdersOnly) {
    using HalcyraSDK::HX_Utils;
    EXPECT_EQ(HX_Utils::Format("Banner view paid {0} {1}.", {"2100", "USD"}), "Banner view paid 2100 USD.");
    // Braces around something other than a number are ordinary text, even when an argument is
    // available.
    EXPECT_EQ(HX_Utils::Format("Impression Data Value {value.GetType()} {value}", {"x"}),
              "Impression Data Value {value.GetType()} {value}");
    // Placeholders are matched by index and not by position, so {1} takes "b". {2} has no argument
    // and stays in the text as written.
    EXPECT_EQ(HX_Utils::Format("{1}{0}{2}", {"a", "b"}), "ba{2}");
    // Whole numbers lose their decimal part, and small fractions are written out without an
    // exponent.
    EXPECT_EQ(HX_Utils::Number(20.0f), "20");
    EXPECT_EQ(HX_Utils::Number(0.0021), "0.0021");
    // Text is compared without regard to case, but "1" does not count as true. For integers only 1
    // is shown to be true; 2 is not.
    EXPECT_TRUE(HX_Utils::StringToBool("TRUE"));
    EXPECT_FALSE(HX_Utils::StringToBool("1"));
    EXPECT_TRUE(HX_Utils::IntToBool(1));
    EXPECT_FALSE(HX_Utils::IntToBool(2));
}

TEST(SdkUtils, LogCarriesThePrefixAndTheLevel) {
    // Created before the first Log call, because the lines are collected from this object's
    // lifetime on.
    LogLines log;
    HalcyraSDK::HX_Utils::Log("hello", Engine::LogLevel::Warning);
    HalcyraSDK::HX_Utils::Log("plain");
    HalcyraSDK::HX_Utils::Log("bad", Engine::LogLevel::Error);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "====> Halcyra SDK: hello");
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[1].level, Engine::LogLevel::Log);
    EXPECT_EQ(log.lines[2].level, Engine::LogLevel::Error);
}

// Progress events go to analytics as they are and to attribution cleaned, with {"event": name}.
class ProgressEvents : public SdkFixture {};

TEST_F(ProgressEvents, AreSentToBothServicesWithTheSameName) {
    auto* firebase = FirebaseManager::Instance();
    // Set by hand, without Install, so the events go straight out and no startup events mix with
    // the four expected ones.
    FirebaseManager::IsReady = true;
    // One progress call produces two events, analytics first and attribution second. The two calls
    // after it reach one service each, which makes 2 + 1 + 1 = 4.
    firebase->LogCustomerStartEvent(2, 3);
    firebase->LogEvent("a b-c,d.e");
    firebase->LogAFEvent("a b-c,d.e");
    const std::vector<Event> events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].service, "analytics");
    EXPECT_EQ(events[0].name, "start_day03_customer02");
    EXPECT_TRUE(events[0].params.empty());
    EXPECT_EQ(events[1].service, "attribution");
    EXPECT_EQ(events[1].name, "start_day03_customer02");
    EXPECT_EQ(events[1].params, nlohmann::json({{"event", "start_day03_customer02"}}));
    EXPECT_EQ(events[2].name, "a b-c,d.e");
    EXPECT_EQ(events[3].name, "a_b_c_d_e");
    // The parameter repeats the cleaned name, not the one passed in, so both parts of an
    // attribution event agree.
    EXPECT_EQ(events[3].params["event"], "a_b_c_d_e");
    EXPECT_TRUE(log.Has("====> Halcyra SDK: Firebase log: start_day03_customer02"));
}

TEST_F(ProgressEvents, AreQueuedWhileTheServiceIsNotReady) {
    auto* firebase = FirebaseManager::Instance();
    // The ready flag is left unset here, so the analytics half waits in the queue under its final
    // name while the attribution half is already counted.
    firebase->LogStartDayEvent(0);
    EXPECT_EQ(CountEvents("analytics", "start_day00"), 0);
    EXPECT_EQ(CountEvents("attribution", "start_day00"), 1);  // attribution does not wait
    EXPECT_EQ(firebase->queuedEvents(), std::vector<std::string>{"start_day00"});
}

}  // namespace
}  // namespace SdkTest
