#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;

// The state the script driver's "dump" reports: frame, time, open dialogs and every active named object
// with a rectangle (and its text, for a label), plus members that upper layers register (the program adds
// "game", the table, where it starts the driver). It lives in the runtime, so the app registers its parts
// whether or not a script runs and the driver needs none of them.
class StateDump {
public:
    using Member = std::function<nlohmann::json()>;
    using DialogList = std::function<std::vector<std::string>()>;

    // The current runtime's dump, created on first use.
    static StateDump& Current();

    // Adds or replaces a member; the built-in names ("frame", "time", "dialogs", "objects") are refused
    // with std::invalid_argument.
    void SetMember(const std::string& name, Member member);
    void RemoveMember(std::string_view name);
    // Names of the open dialogs, oldest first; without a source the list is empty.
    void SetDialogSource(DialogList source) { dialogs_ = std::move(source); }

    // Every member, or only the named ones; a name that is no member is refused with std::invalid_argument.
    nlohmann::json Build(Runtime& runtime, const std::vector<std::string>& only = {}) const;

private:
    nlohmann::json Value(Runtime& runtime, std::string_view name) const;

    std::map<std::string, Member, std::less<>> members_;
    DialogList dialogs_;
};

}  // namespace platform
