#pragma once

#include <any>
#include <string>

#include "platform/MessageDispatcher.h"
#include "platform/SingleInstance.h"

namespace TorvelGame {

// The game channel: messages named by MsgType with at most one payload, delivered at once to every
// handler of the name. It keeps nothing itself; the runtime's dispatcher holds the handlers.
class EventManager : public platform::SingleInstance<EventManager> {
public:
    void AddListener(const std::string& name, platform::MessageHandler handler);
    void RemoveListener(const std::string& name, const platform::MessageHandler& handler);
    void ClearListeners();
    void PostMessage(const std::string& name);
    void PostMessageData(const std::string& name, std::any payload);

private:
    friend class platform::SingleInstance<EventManager>;
    EventManager() = default;
};

}  // namespace TorvelGame
