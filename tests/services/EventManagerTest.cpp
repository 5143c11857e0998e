/*
 * Checks how the shared event manager delivers messages: by name, to every handler registered for
 * it, and before the post returns. A handler pairs an address with a function and is registered
 * under a `MsgType` name. A message may carry a payload, which the handler reads by type. Removing
 * a handler or clearing them all stops later deliveries.
 */
#include <gtest/gtest.h>

#include "services/EventManager.h"
#include "services/MsgType.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using platform::Message;
using platform::MessageHandler;

class EventManagerTest : public testsupport::RuntimeTest {
protected:
    EventManager& events() { return EventManager::Instance(); }
};

TEST_F(EventManagerTest, EveryHandlerOfTheNameRunsBeforePostReturns) {
    int first = 0, second = 0;
    events().AddListener(MsgType::UI_Theme, {&first, [&](const Message& m) {
                                                 EXPECT_EQ(m.name, "UI_Theme");
                                                 EXPECT_FALSE(m.data.has_value());
                                                 ++first;
                                             }});
    events().AddListener(MsgType::UI_Theme, {&second, [&](const Message&) { ++second; }});
    events().PostMessage(MsgType::UI_Theme);
    // No frame is stepped between the post and these checks, so the handlers must have run inside
    // the call.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    events().PostMessage(MsgType::UI_Menu_Undo);
    EXPECT_EQ(first + second, 2) << "another name reaches nobody";
}

TEST_F(EventManagerTest, PayloadIsUnboxedByTheHandler) {
    const int* received = nullptr;
    int value = -1;
    events().AddListener(MsgType::UI_Setting_Orientation_Changed, {this, [&](const Message& m) {
                                                                       // Asking for the type that was posted gives a
                                                                       // pointer to the payload, and asking for another
                                                                       // gives null instead of a conversion. The value is
                                                                       // copied out here, so nothing reads through the
                                                                       // pointer after the handler has returned.
                                                                       received = m.Data<int>();
                                                                       if (received) value = *received;
                                                                       EXPECT_EQ(m.Data<float>(), nullptr);
                                                                   }});
    events().PostMessageData(MsgType::UI_Setting_Orientation_Changed, 1);
    EXPECT_EQ(value, 1);
}

TEST_F(EventManagerTest, RemoveAndClearStopDelivery) {
    int calls = 0;
    MessageHandler counter{&calls, [&](const Message&) { ++calls; }};
    events().AddListener(MsgType::Game_Card_Move, counter);
    // Registering the same handler again adds a second entry, and one removal takes away only one
    // of them. The first post therefore counts 1, neither 2 nor 0.
    events().AddListener(MsgType::Game_Card_Move, counter);
    events().RemoveListener(MsgType::Game_Card_Move, counter);
    events().PostMessage(MsgType::Game_Card_Move);
    EXPECT_EQ(calls, 1);
    events().ClearListeners();
    events().PostMessage(MsgType::Game_Card_Move);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace TorvelGame
