#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace platform {

class Text;

// Best-fit texts drawn at one size: the largest at which each of them fits its own rectangle, so that labels
// side by side do not each shrink to a size of their own.
class TextFitGroup : public Component {
public:
    void Add(Text& text);
    // The members still alive, in the order they were added.
    std::vector<const Text*> members() const;

private:
    std::vector<Weak<const Text>> members_;
};

}  // namespace platform
