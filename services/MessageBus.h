#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Delegate.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/TypeName.h"
#include "services/MessengerHelper.h"

namespace TorvelSDK {

// A typed callback of zero to three arguments.
template <class... Args>
using Callback = platform::Delegate<Args...>;

// The type text of a callback in messages and in PrintEventTable: "Callback" without arguments, else
// "Callback<" + the argument types as platform::TypeName spells them, separated by ", " + ">", for
// example "Callback<int>" or "Callback<std::string, TorvelSDK::AdEvent const&>".
template <class... Args>
std::string CallbackTypeName() {
    if constexpr (sizeof...(Args) == 0) {
        return "Callback";
    } else {
        std::string joined;
        ((joined += (joined.empty() ? "" : ", ") + platform::TypeName<Args>()), ...);
        return "Callback<" + joined + ">";
    }
}

// A bus of named events with typed callbacks. Every callback under one name has the same signature;
// broadcasting calls them in the order they were added, before Broadcast returns. Each bus (PubSub,
// Messenger) is its own instantiation with its own table and exception types; the table lives in the
// current runtime, together with the bus's "MessengerHelper" scene object, from the first time the bus
// is touched.
template <class Bus>
class MessageBus {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws ListenerException, leaving the table as it was, when the name holds callbacks of another type.
    template <class... Args>
    static void AddListener(const std::string& eventType, Callback<Args...> handler) {
        static_assert(sizeof...(Args) <= 3, "callbacks take at most three arguments");
        OnListenerAdding<Args...>(eventType).callbacks.push_back(std::move(handler));
    }

    // Removes the most recent registration of the handler. A name the table does not hold is no error; one
    // whose callbacks have another type throws ListenerException.
    template <class... Args>
    static void RemoveListener(const std::string& eventType, const Callback<Args...>& handler) {
        auto& eventTable = Touch().eventTable;
        auto entry = eventTable.find(eventType);
        if (entry == eventTable.end()) return;
        auto& callbacks = OnListenerRemoving<Args...>(eventType, *entry->second).callbacks;
        auto last = std::find(callbacks.rbegin(), callbacks.rend(), handler);
        if (last != callbacks.rend()) callbacks.erase(std::next(last).base());
        OnListenerRemoved(eventType);
    }

    // The broadcaster's signature is Args (deduced from the arguments as plain values, or given
    // explicitly, e.g. Broadcast<const AdConfig&>). Throws BroadcastException, running no handler, when the
    // name's callbacks have another signature; a name nobody listens to is dropped.
    template <class... Args>
    static void Broadcast(const std::string& eventType, Args... args) {
        static_assert(sizeof...(Args) <= 3, "callbacks take at most three arguments");
        auto& eventTable = Touch().eventTable;
        auto entry = eventTable.find(eventType);
        if (entry == eventTable.end()) return;
        auto* handlers = dynamic_cast<Handlers<Args...>*>(entry->second.get());
        if (!handlers) throw CreateBroadcastSignatureException(eventType);
        // A copy: handlers that add or remove handlers change the next broadcast, not this one.
        std::vector<Callback<Args...>> callbacks = handlers->callbacks;
        for (const auto& callback : callbacks) callback(args...);
    }

    static void MarkAsPermanent(const std::string& eventType) { Touch().permanentMessages.push_back(eventType); }

    // Drops every name not marked permanent.
    static void Cleanup() {
        Table& table = Touch();
        std::erase_if(table.eventTable, [&](const auto& entry) {
            return std::find(table.permanentMessages.begin(), table.permanentMessages.end(), entry.first) ==
                   table.permanentMessages.end();
        });
    }

    // A debugging aid: every name with its callback type.
    static void PrintEventTable() {
        platform::LogInfo("\t\t\t=== MESSENGER PrintEventTable ===");
        for (const auto& [eventType, handlers] : Touch().eventTable)
            platform::LogInfo("\t\t\t" + eventType + "\t\t" + handlers->typeName());
        platform::LogInfo("\n");
    }

    static BroadcastException CreateBroadcastSignatureException(const std::string& eventType) {
        return BroadcastException(platform::Format(
            "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", eventType));
    }

private:
    struct HandlersBase {
        virtual ~HandlersBase() = default;
        virtual bool empty() const = 0;
        virtual std::string typeName() const = 0;
    };
    template <class... Args>
    struct Handlers : HandlersBase {
        std::vector<Callback<Args...>> callbacks;
        bool empty() const override { return callbacks.empty(); }
        std::string typeName() const override { return CallbackTypeName<Args...>(); }
    };
    struct Table {
        std::map<std::string, std::unique_ptr<HandlersBase>> eventTable;
        std::vector<std::string> permanentMessages;
        platform::Weak<MessengerHelper> messengerHelper;
    };

    static Table& Touch() {
        auto& singletons = platform::Runtime::Current().singletons();
        if (Table* table = singletons.Find<Table>()) return *table;
        Table& table = singletons.GetOrCreate<Table>();
        table.messengerHelper =
            platform::GameObject::Create("MessengerHelper")->AddComponent<MessengerHelper>(&Cleanup);
        return table;
    }

    template <class... Args>
    static Handlers<Args...>& OnListenerAdding(const std::string& eventType) {
        auto& slot = Touch().eventTable[eventType];
        if (slot && !slot->empty() && !dynamic_cast<Handlers<Args...>*>(slot.get())) {
            throw ListenerException(platform::Format(
                "Attempting to add listener with inconsistent signature for event type {0}. Current listeners "
                "have type {1} and listener being added has type {2}",
                eventType, slot->typeName(), CallbackTypeName<Args...>()));
        }
        if (!slot || slot->empty()) slot = std::make_unique<Handlers<Args...>>();
        return static_cast<Handlers<Args...>&>(*slot);
    }

    template <class... Args>
    static Handlers<Args...>& OnListenerRemoving(const std::string& eventType, HandlersBase& current) {
        if (current.empty()) {
            throw ListenerException(platform::Format(
                "Attempting to remove listener with for event type \"{0}\" but current listener is null.", eventType));
        }
        auto* handlers = dynamic_cast<Handlers<Args...>*>(&current);
        if (!handlers) {
            throw ListenerException(platform::Format(
                "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners "
                "have type {1} and listener being removed has type {2}",
                eventType, current.typeName(), CallbackTypeName<Args...>()));
        }
        return *handlers;
    }

    static void OnListenerRemoved(const std::string& eventType) {
        auto& eventTable = Touch().eventTable;
        auto entry = eventTable.find(eventType);
        if (entry != eventTable.end() && entry->second->empty()) eventTable.erase(entry);
    }
};

}  // namespace TorvelSDK
