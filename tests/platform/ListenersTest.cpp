/*
 * Checks what Listeners does when its list changes, or a listener throws, in the middle of an
 * Invoke.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Listeners.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

TEST(ListenersTest, ARemovedListenerIsNotCalledEvenWithinTheCallThatRemovedIt) {
    testsupport::LogCapture log;
    Listeners<int> listeners;
    std::vector<std::string> calls;
    int second = 0;
    listeners.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The id is captured by reference, since it is known only after the next Add. The second
        // Invoke removes it again, which must do no harm.
        listeners.Remove(second);
        listeners.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = listeners.Add([&](int) { calls.push_back("second"); });
    listeners.Add([](int) { throw std::runtime_error("broken listener"); });
    listeners.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });

    listeners.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "last 1"}));
    EXPECT_TRUE(log.Contains("broken listener"));
    calls.clear();
    listeners.Invoke(2);
    // A listener added during a call waits for the next one: this call runs the one added in the
    // first and adds another, which stays silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "last 2", "added 2"}));
}

}  // namespace
