/*
 * Runs a callable that finishes, one that throws a standard exception and one that throws an int,
 * and checks that each time Run returns whether the work finished and logs one error only on
 * failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "shared/util/Swallow.h"
#include "tests/support/LogCapture.h"

namespace {

struct SwallowCase {
    const char* name;
    std::function<void()> work;
    bool finished;
    const char* cause;  // what the one error line says after the name; null: no line at all
};

TEST(Swallow, KeepsEveryFailureFromTheCallerWithOneLineNamingIt) {
    const SwallowCase cases[] = {
        {"finishes", [] {}, true, nullptr},
        {"standard", [] { throw std::runtime_error("screen bug"); }, false, "screen bug"},
        {"foreign", [] { throw 42; }, false, "not a std::exception"},
    };
    for (const SwallowCase& c : cases) {
        // New for each case, so the line counts start from zero.
        Testing::LogCapture log;
        EXPECT_EQ(Swallow::Run("Pinaveli: the test step", c.work), c.finished) << c.name;
        if (!c.cause) {
            EXPECT_TRUE(log.lines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.errors.size(), 1u) << c.name;
        const std::string& line = log.lines[0].text;
        // Searching backwards from position 0 matches only at the start of the line, which makes
        // this a prefix check.
        EXPECT_EQ(line.rfind("Pinaveli: the test step failed", 0), 0u) << line;
        EXPECT_NE(line.find(c.cause), std::string::npos) << line;
    }
}

}  // namespace
