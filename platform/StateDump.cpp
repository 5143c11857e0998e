/*
 * Builds a JSON snapshot of the running program. Build settles which names to report and asks
 * Value for each; Value computes the built-in ones from the runtime and calls the registered
 * function for the others. Nothing is cached, so each Build calls those functions again and they
 * must still be valid then.
 */
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Each name here needs its own branch in Value, or a full dump would throw on it. Value tests
// these before the registered members, so a member under the same name could never be reached.
constexpr std::array<std::string_view, 4> kBuiltInMembers{"frame", "time", "dialogs", "objects"};

nlohmann::json Objects(Runtime& runtime) {
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* object : runtime.scene().ActiveObjects()) {
        // Without a name an entry could not be told apart by its path, and without a rectangle
        // there is nothing to place.
        if (object->name().empty() || !object->hasRect()) continue;
        // Only what is laid out on a canvas has a place in the window.
        const Canvas* canvas = object->GetComponentInParent<Canvas>();
        if (!canvas) continue;
        // The rectangle is in window pixels with y growing downwards, written as x, y, width,
        // height.
        Rect r = canvas->ScreenRect(*object);
        nlohmann::json entry = {{"path", object->Path()}, {"active", true}, {"rect", {r.x, r.y, r.w, r.h}}};
        // What a label says is what a script checks a screen by.
        if (const Text* text = object->GetComponent<Text>()) entry["text"] = text->text();
        // The key exists only for toggles, so a missing "on" differs from false.
        if (const Toggle* toggle = object->GetComponent<Toggle>()) entry["on"] = toggle->isOn();
        objects.push_back(std::move(entry));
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

nlohmann::json StateDump::Build(Runtime& runtime, const std::vector<std::string>& only) const {
    std::vector<std::string> names = only;
    if (names.empty()) {
        names.assign(kBuiltInMembers.begin(), kBuiltInMembers.end());
        for (const auto& member : members_) names.push_back(member.first);
    }
    // Starts as JSON null and turns into an object at the first assignment; a name listed twice is
    // computed twice but appears once.
    nlohmann::json dump;
    for (const std::string& name : names) dump[name] = Value(runtime, name);
    return dump;
}

nlohmann::json StateDump::Value(Runtime& runtime, std::string_view name) const {
    if (name == "frame") return runtime.clock().frameCount();
    if (name == "time") return runtime.clock().time();
    if (name == "dialogs") return dialogs_ ? dialogs_() : std::vector<std::string>{};
    if (name == "objects") return Objects(runtime);
    if (auto it = members_.find(name); it != members_.end()) return it->second();
    throw std::invalid_argument(Format("no member '{0}' in the dump", name));
}

}  // namespace platform
