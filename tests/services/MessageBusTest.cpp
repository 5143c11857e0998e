/*
 * Tests the string-keyed message buses PubSub and Messenger by registering callbacks, broadcasting
 * and comparing what ran. The callbacks in the fixture share one Recorder, which appends a line of
 * text per call, so a single vector comparison shows which handlers ran, in what order and with
 * which arguments. Signature errors go through ExpectThrowsWithText, which compares the whole
 * message, so a change of wording in a bus fails here. The bus functions are called statically and
 * their tables go with the fixture's runtime, so the tests can reuse a name such as "e".
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "services/MessageBus.h"
#include "services/Messenger.h"
#include "services/PubSub.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

using testsupport::LogCapture;

// Records each call as text.
struct Recorder {
    // Grows over the whole test; a test that wants to look at one broadcast alone clears it first.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping"); }
    void Pong() { calls.push_back("pong"); }
    void Count(int n) { calls.push_back("count " + std::to_string(n)); }
    void Pair(std::string text, int n) { calls.push_back(text + " " + std::to_string(n)); }
};

// Runs the call and checks that it throws E with exactly this text.
template <class E, class F>
void ExpectThrowsWithText(F call, const std::string& text) {
    // An exception of a type other than E is not caught here and leaves the helper, so a wrong
    // type fails the test as well as a wrong text.
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const E& e) {
        // The right side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(e.what(), text);
    }
}

class MessageBusTest : public testsupport::RuntimeTest {
protected:
    // The four callbacks below are bound to this object's address, so they are usable only as long
    // as the fixture lives.
    Recorder recorder;
    Callback<> ping{&recorder, &Recorder::Ping};
    Callback<> pong{&recorder, &Recorder::Pong};
    Callback<int> count{&recorder, &Recorder::Count};
    Callback<std::string, int> pair{&recorder, &Recorder::Pair};
};

TEST_F(MessageBusTest, HandlersRunInOrderAddedAndOnceMorePerExtraRegistration) {
    PubSub::AddListener("e", ping);
    PubSub::AddListener("e", pong);
    // Adding the same delegate again makes a second registration at the end of the list; it
    // neither replaces the first nor is dropped as a duplicate.
    PubSub::AddListener("e", ping);
    PubSub::Broadcast("e");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping", "pong", "ping"}));

    // One removal takes away one registration, the most recent one.
    PubSub::RemoveListener("e", ping);
    recorder.calls.clear();
    PubSub::Broadcast("e");
    // Had the oldest registration been removed instead, the order would be pong, ping.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping", "pong"}));
}

TEST_F(MessageBusTest, ArgumentsReachTheHandlers) {
    PubSub::AddListener("count", count);
    PubSub::AddListener("pair", pair);
    PubSub::Broadcast("count", 3);
    // The explicit template arguments make the signature (std::string, int), which is the one pair
    // was added with; the bare literal "cards" is a character array.
    PubSub::Broadcast<std::string, int>("pair", "cards", 104);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"count 3", "cards 104"}));
}

TEST_F(MessageBusTest, AddingAnotherSignatureThrowsAndLeavesTheTableAsItWas) {
    PubSub::AddListener("e", count);
    ExpectThrowsWithText<PubSub::ListenerException>(
        [&] { PubSub::AddListener("e", pair); },
        "Attempting to add listener with inconsistent signature for event type e. Current listeners have type "
        "Callback<int> and listener being added has type Callback<std::string, int>");
    // The refused add must leave the entry usable: an int still reaches count, and pair has not
    // slipped in.
    PubSub::Broadcast("e", 7);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"count 7"}));
}

TEST_F(MessageBusTest, RemovingAnotherSignatureThrows) {
    PubSub::AddListener("e", ping);
    ExpectThrowsWithText<PubSub::ListenerException>(
        [&] { PubSub::RemoveListener("e", count); },
        "Attempting to remove listener with inconsistent signature for event type e. Current listeners have type "
        "Callback and listener being removed has type Callback<int>");
    PubSub::Broadcast("e");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
}

TEST_F(MessageBusTest, BroadcastWithAnotherSignatureThrowsAndRunsNoHandler) {
    PubSub::AddListener("e", count);
    ExpectThrowsWithText<PubSub::BroadcastException>(
        [] { PubSub::Broadcast("e", std::string("x")); },
        "Broadcasting message \"e\" but listeners have a different signature than the broadcaster.");
    // Leaving out the argument is a different signature too, not a call with some default number.
    EXPECT_THROW(PubSub::Broadcast("e"), PubSub::BroadcastException);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MessageBusTest, NamesWithoutHandlersAreNoError) {
    EXPECT_NO_THROW(PubSub::Broadcast("never"));
    EXPECT_NO_THROW(PubSub::RemoveListener("never", ping));
    // A handler that was never added is not removed, and the others stay.
    PubSub::AddListener("e", ping);
    // pong has the same target object as ping and differs only in the method, which is enough to
    // make it another handler.
    PubSub::RemoveListener("e", pong);
    PubSub::Broadcast("e");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
}

TEST_F(MessageBusTest, RemovingTheLastHandlerFreesTheName) {
    PubSub::AddListener("e", count);
    PubSub::RemoveListener("e", count);
    // With the entry gone there is no signature left to compare with, so a call without arguments
    // and one with a string both pass, although count took an int.
    EXPECT_NO_THROW(PubSub::Broadcast("e"));
    EXPECT_NO_THROW(PubSub::Broadcast("e", std::string("other signature")));
    PubSub::AddListener("e", pair);
    PubSub::Broadcast<std::string, int>("e", "now", 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"now 2"}));
}

TEST_F(MessageBusTest, DelegatesAreTheSameHandlerOnlyWithTheSameIdentity) {
    Recorder other;
    int lambdaCalls = 0;
    int key = 0;
    PubSub::AddListener("e", ping);
    PubSub::AddListener("e", Callback<>(&other, &Recorder::Ping));
    // The address of key gives this delegate its identity, since two lambdas cannot be compared
    // with each other.
    PubSub::AddListener("e", Callback<>(&key, [&] { ++lambdaCalls; }));
    // Another object's method and a keyed lambda are other handlers than recorder.Ping.
    PubSub::RemoveListener("e", ping);
    // The lambda here is a different, empty one, but the key is the same, so it removes the
    // delegate registered above; lambdaCalls staying 0 confirms it.
    PubSub::RemoveListener("e", Callback<>(&key, [] {}));
    PubSub::Broadcast("e");
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(other.calls, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(lambdaCalls, 0);
}

TEST_F(MessageBusTest, AHandlerThatThrowsStopsTheBroadcast) {
    int key = 0;
    PubSub::AddListener("e", ping);
    PubSub::AddListener("e", Callback<>(&key, [] { throw std::runtime_error("handler failed"); }));
    PubSub::AddListener("e", pong);
    // What ran before the failure keeps its effect: ping is recorded, the exception reaches the
    // broadcaster with its own type, and pong, next in line, is not called.
    EXPECT_THROW(PubSub::Broadcast("e"), std::runtime_error);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
}

TEST_F(MessageBusTest, AHandlerAddedDuringABroadcastRunsFromTheNextOne) {
    int key = 0;
    // This handler adds ping at each broadcast. The first broadcast registers one ping without
    // running it; the second runs that one and registers another, which waits in turn, so the
    // record holds one "ping" and not two.
    PubSub::AddListener("e", Callback<>(&key, [this] { PubSub::AddListener("e", ping); }));
    PubSub::Broadcast("e");
    EXPECT_TRUE(recorder.calls.empty());
    PubSub::Broadcast("e");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
}

TEST_F(MessageBusTest, CleanupKeepsExactlyThePermanentNames) {
    PubSub::AddListener("kept", ping);
    PubSub::AddListener("dropped", pong);
    PubSub::AddListener("dropped too", count);
    PubSub::MarkAsPermanent("kept");
    PubSub::Cleanup();
    PubSub::Broadcast("kept");
    PubSub::Broadcast("dropped");
    // The name was registered with an int, so a string gets through without an exception only
    // because Cleanup dropped the signature along with the handlers.
    PubSub::Broadcast("dropped too", std::string("any signature now"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
}

TEST_F(MessageBusTest, DisablingTheHelperObjectCleansItsBusOnly) {
    PubSub::AddListener("e", ping);
    Messenger::AddListener("e", pong);
    std::vector<platform::GameObject*> found;
    // Both helpers bear the same name and can be told apart only by their order among the scene's
    // roots.
    for (auto& root : platform::CurrentScene().roots())
        if (root->name() == "MessengerHelper") found.push_back(root.get());
    ASSERT_EQ(found.size(), 2u) << "one helper per bus";
    // The first bus touched made the first helper.
    found[0]->SetActive(false);
    PubSub::Broadcast("e");
    Messenger::Broadcast("e");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"pong"}));
}

TEST_F(MessageBusTest, BusesAreIndependent) {
    // Checked at compile time: the exception types differ per bus, so a caller can tell by type
    // which bus refused the call.
    static_assert(!std::is_same_v<PubSub::ListenerException, Messenger::ListenerException>);
    static_assert(!std::is_same_v<PubSub::BroadcastException, Messenger::BroadcastException>);
    PubSub::AddListener("ui_layout_changed", ping);
    // A shared table would refuse this add, as the name already has a handler without arguments.
    EXPECT_NO_THROW(Messenger::AddListener("ui_layout_changed", count));
    Messenger::Broadcast("ui_layout_changed", 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"count 1"}));
}

TEST_F(MessageBusTest, TablesBelongToTheRuntime) {
    PubSub::AddListener("e", ping);
    Restart();
    // If ping's entry had survived the restart, the int would clash with its signature and throw.
    EXPECT_NO_THROW(PubSub::Broadcast("e", 5));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MessageBusTest, PrintEventTableListsEveryNameWithItsCallbackType) {
    PubSub::AddListener("a", ping);
    PubSub::AddListener("b", pair);
    // Capturing starts after both registrations, so that only the lines of PrintEventTable enter
    // the exact comparison.
    LogCapture log;
    PubSub::PrintEventTable();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"\t\t\t=== MESSENGER PrintEventTable ===", "\t\t\ta\t\tCallback",
                                                     "\t\t\tb\t\tCallback<std::string, int>", "\n"}));
}

}  // namespace
}  // namespace TorvelSDK
