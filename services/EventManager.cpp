/*
 * Passes every call straight on to the one platform::MessageDispatcher among the current runtime's
 * singletons, so the class has no handler table of its own.
 */
#include "services/EventManager.h"

#include "platform/Runtime.h"

namespace TorvelGame {
namespace {
// Looked up on every call instead of being cached, so a message goes to the dispatcher of the
// runtime current at that moment.
platform::MessageDispatcher& Dispatcher() {
    return platform::Runtime::Current().singletons().GetOrCreate<platform::MessageDispatcher>();
}
}  // namespace

void EventManager::AddListener(const std::string& name, platform::MessageHandler handler) {
    Dispatcher().AddListener(name, std::move(handler));
}

void EventManager::RemoveListener(const std::string& name, const platform::MessageHandler& handler) {
    Dispatcher().RemoveListener(name, handler);
}

void EventManager::ClearListeners() { Dispatcher().ClearListeners(); }

void EventManager::PostMessage(const std::string& name) { Dispatcher().Send(name); }

void EventManager::PostMessageData(const std::string& name, std::any payload) {
    Dispatcher().Send(name, std::move(payload));
}

}  // namespace TorvelGame
