// The small outside-world services: URLs, reachability, focus and pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/platform/AppEvents.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Url.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::AppEvents;
using Engine::NetworkReachability;
using Engine::Reachability;
using Engine::Url;

// Replaces the launcher with one that records each URL and reports success, so these tests start
// no outside program and can tell a refused URL from one that was passed on.
class UrlTest : public testing::Test {
protected:
    void SetUp() override {
        Url::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The launcher captures the fixture's address and is shared by the whole process, so it must
    // be gone before the fixture is. The UrlLaunchTest cases below also count on no replacement
    // being left in place.
    void TearDown() override { Url::SetLauncher({}); }
    std::vector<std::string> opened;
};

TEST_F(UrlTest, OpensWebAndStoreLinksThroughTheLauncher) {
    const std::vector<std::string> accepted = {
        "https://example.com/privacy", "http://example.com", "HTTPS://EXAMPLE.COM/a?b=c&d=e",
        "market://details?id=com.studio.pinaveli", "itms-apps://apps.apple.com/app/id1"};
    for (const std::string& url : accepted) EXPECT_TRUE(Url::Open(url)) << url;
    // Comparing whole lists pins the order and the exact text: the upper-case HTTPS address must
    // reach the launcher as it was written, not lower-cased.
    EXPECT_EQ(opened, accepted);
}

TEST_F(UrlTest, RefusesEverythingElseWithALoggedError) {
    const std::vector<std::string> refused = {"",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "/usr/bin/xterm",
                                              "--help",
                                              "https:no-host",
                                              "https://example.com/a b",
                                              "https://example.com/\n--new-window",
                                              "ftp://example.com",
                                              "market:"};
    Testing::LogCapture log;
    for (const std::string& url : refused) EXPECT_FALSE(Url::Open(url)) << url;
    // Refusal has to come before the launcher is called, not from its result, since this launcher
    // accepts whatever it gets.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.errors.size(), refused.size());
}

// The real launcher, with a stand-in xdg-open first on PATH that records its one argument. Shell
// syntax in the URL must arrive as text, never run.
TEST(UrlLaunchTest, HandsTheUrlToXdgOpenAsOneArgumentWithoutAShell) {
    Testing::TempFolder bin{"xdg-open"};
    const std::filesystem::path record = bin / "opened.txt";
    // The script writes to a .part file and renames it when done, so once the record exists its
    // content is complete. It stores the first argument, a bar and the argument count, which is
    // why the check below expects the URL followed by "|1".
    const std::filesystem::path script =
        bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"" + record.string() + ".part\"\nmv \"" +
                                  record.string() + ".part\" \"" + record.string() + "\"\n");
    chmod(script.c_str(), 0755);
    Testing::ScopedEnvironment environment;
    environment.Set("PATH", (bin.path.string() + ":/usr/bin:/bin").c_str());

    // ${IFS} would give a shell its space without one in the URL, since Open refuses a URL with a
    // space. Were a shell to expand this, touch would create "pwned" in the working directory,
    // which the last check looks for.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);echo`id`";
    ASSERT_TRUE(Url::Open(url));
    // Open may return before the script has finished, so this polls for the record, at most 500
    // times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Testing::ReadFile(record), url + "|1");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlLaunchTest, AMissingXdgOpenIsALoggedFailure) {
    Testing::TempFolder empty{"no-xdg-open"};
    Testing::ScopedEnvironment environment;
    // The folder is empty and is the whole PATH, so a search for xdg-open finds nothing even on a
    // machine that has it.
    environment.Set("PATH", empty.path.c_str());
    Testing::LogCapture log;
    EXPECT_FALSE(Url::Open("https://example.com"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("xdg-open"), std::string::npos);
}

// Reachability is shared by the whole process: the first check needs the starting value untouched,
// and the last line puts that value back for whatever runs next.
TEST(ReachabilityTest, IsReachableUntilToldOtherwise) {
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ReachabilityTest, SettingsNamesRoundTrip) {
    for (const auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                             NetworkReachability::ReachableViaLocalAreaNetwork})
        EXPECT_EQ(Reachability::FromName(Reachability::Name(value)), value);
    // A round trip alone would pass with whatever spellings Name and FromName agree on, so one
    // literal name is pinned here. An unknown name gives nullopt, not a default state.
    EXPECT_EQ(Reachability::FromName("WiFi"), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Reachability::FromName("offline"), std::nullopt);
}

// Listeners in these tests capture locals by reference, so the Reset in TearDown keeps a later
// raise from calling into variables that are gone. The one in SetUp gives each test the same
// starting state.
class AppEventsTest : public testing::Test {
protected:
    void SetUp() override { AppEvents::Reset(); }
    void TearDown() override { AppEvents::Reset(); }
};

TEST_F(AppEventsTest, ListenersHearChangesOnlyAndOnlyTheirKind) {
    std::vector<std::string> heard;
    AppEvents::AddFocusListener([&](bool focus) { heard.push_back(focus ? "focus" : "blur"); });
    AppEvents::AddPauseListener([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });

    AppEvents::RaiseFocus(true);  // already focused
    AppEvents::RaiseFocus(false);
    AppEvents::RaiseFocus(false);  // the window system repeating itself
    AppEvents::RaisePause(true);
    AppEvents::RaisePause(false);
    AppEvents::RaiseFocus(true);
    // Six raises, four entries: the first RaiseFocus(true) and the second RaiseFocus(false) change
    // nothing and are dropped.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(AppEvents::HasFocus());
    EXPECT_FALSE(AppEvents::IsPaused());
}

TEST_F(AppEventsTest, AListenerMayRemoveItselfAndOthersWhileBeingCalled) {
    int first = 0, second = 0, third = 0;
    AppEvents::ListenerId secondId = 0;
    // Both ids are captured by reference because neither is known when the lambda is made; they
    // are filled in before the first raise reads them.
    AppEvents::ListenerId firstId = AppEvents::AddFocusListener([&](bool) {
        ++first;
        AppEvents::RemoveListener(firstId);
        AppEvents::RemoveListener(secondId);
        AppEvents::AddFocusListener([&](bool) { ++third; });
    });
    secondId = AppEvents::AddFocusListener([&](bool) { ++second; });

    AppEvents::RaiseFocus(false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed before its turn came";
    EXPECT_EQ(third, 0) << "added during the raise, hears the next one";
    // Only the listener added during the first raise is left. It counts to 1, not 2, because the
    // listener that adds it ran just once.
    AppEvents::RaiseFocus(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 1);
}

}  // namespace
