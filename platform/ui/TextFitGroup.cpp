/*
 * Links texts and their group weakly both ways, so either may be destroyed first; dead members are
 * skipped on reading.
 */
#include "platform/ui/TextFitGroup.h"

#include "platform/ui/Text.h"

namespace platform {

void TextFitGroup::Add(Text& text) {
    members_.emplace_back(&text);
    text.SetFitGroup(this);
}

std::vector<const Text*> TextFitGroup::members() const {
    std::vector<const Text*> alive;
    for (const Weak<const Text>& member : members_)
        if (const Text* text = member.get()) alive.push_back(text);
    return alive;
}

}  // namespace platform
