/*
 * Keeps a list of handlers under each message name and calls them in turn on Send.
 */
#include "platform/MessageDispatcher.h"

#include <algorithm>

namespace platform {

void MessageDispatcher::AddListener(const std::string& name, MessageHandler handler) {
    listeners_[name].push_back(std::move(handler));
}

void MessageDispatcher::RemoveListener(const std::string& name, const MessageHandler& handler) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    auto& handlers = it->second;
    auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    // The base of a reverse iterator lies one past its element, so the iterator is advanced once
    // to erase the match itself.
    if (last != handlers.rend()) handlers.erase(std::next(last).base());
    if (handlers.empty()) listeners_.erase(it);
}

void MessageDispatcher::ClearListeners() { listeners_.clear(); }

void MessageDispatcher::Send(const std::string& name, std::any data) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    // The loop runs over a copy, because a handler may change the list or erase its entry.
    std::vector<MessageHandler> handlers = it->second;
    Message message{name, std::move(data)};
    for (const auto& handler : handlers) handler(message);
}

}  // namespace platform
