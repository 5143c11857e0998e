#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kBuiltInMembers{"frame", "time", "dialogs", "objects"};

nlohmann::json Objects(Runtime& runtime) {
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* object : runtime.scene().ActiveObjects()) {
        if (object->name().empty() || !object->hasRect()) continue;
        // Only what is laid out on a canvas has a place in the window.
        const Canvas* canvas = object->GetComponentInParent<Canvas>();
        if (!canvas) continue;
        Rect r = canvas->ScreenRect(*object);
        objects.push_back({{"path", object->Path()}, {"active", true}, {"rect", {r.x, r.y, r.w, r.h}}});
    }
    return objects;
}

}  // namespace

StateDump& StateDump::Current() { return Runtime::Current().singletons().GetOrCreate<StateDump>(); }

void StateDump::SetMember(const std::string& name, Member member) {
    for (std::string_view builtIn : kBuiltInMembers)
        if (name == builtIn) throw std::invalid_argument(Format("'{0}' is a built-in member of the dump", name));
    members_[name] = std::move(member);
}

void StateDump::RemoveMember(std::string_view name) {
    if (auto it = members_.find(name); it != members_.end()) members_.erase(it);
}

nlohmann::json StateDump::Build(Runtime& runtime) const {
    nlohmann::json dump;
    dump["frame"] = runtime.clock().frameCount();
    dump["time"] = runtime.clock().time();
    dump["dialogs"] = dialogs_ ? dialogs_() : std::vector<std::string>{};
    dump["objects"] = Objects(runtime);
    for (auto& [name, member] : members_) dump[name] = member();
    return dump;
}

}  // namespace platform
