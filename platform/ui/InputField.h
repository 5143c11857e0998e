#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Input.h"
#include "platform/Listeners.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

// A one-line box to type into: a click gives it the keyboard until Return, Escape, the back key or a press
// elsewhere ends the editing. It shows its text, with a caret while typing, or its placeholder while empty.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void SetText(std::string_view text);
    void SetTextComponent(Text* shown);
    void SetPlaceholder(std::string placeholder);
    // Characters (not bytes); 0 is no limit.
    void SetCharacterLimit(size_t characters);
    bool isFocused() const;
    // The text, when an editing ends.
    Listeners<const std::string&>& onEndEdit() { return endEdit_; }

    void OnPointerClick(const PointerEventData& event) override;
    void OnTextInput(std::string_view text) override;
    void OnDeleteBackward() override;
    void OnTextFocusLost() override;

protected:
    void OnDisable() override;

private:
    void Append(std::string_view text);
    void Refresh();

    std::string text_, placeholder_;
    size_t characterLimit_ = 0;
    Weak<Text> shown_;
    Listeners<const std::string&> endEdit_;
};

}  // namespace platform
