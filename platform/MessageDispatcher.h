#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Delegate.h"

namespace platform {

// A named message with at most one payload value; handlers unbox the payload themselves.
struct Message {
    std::string name;
    std::any data;

    // The payload as a T, or null when there is none or it holds another type.
    template <class T>
    const T* Data() const {
        return std::any_cast<T>(&data);
    }
};

using MessageHandler = Delegate<const Message&>;

// Delivers named messages to the handlers registered for the name, at once and in registration order.
class MessageDispatcher {
public:
    void AddListener(const std::string& name, MessageHandler handler);
    // Removes the most recent registration of the handler; nothing when it is not registered.
    void RemoveListener(const std::string& name, const MessageHandler& handler);
    void ClearListeners();
    // A name nobody listens to is dropped. Handlers added or removed by a handler take effect from the
    // next message on.
    void Send(const std::string& name, std::any data = {});

private:
    std::unordered_map<std::string, std::vector<MessageHandler>> listeners_;
};

}  // namespace platform
