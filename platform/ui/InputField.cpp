/*
 * Edits a UTF-8 string and mirrors it into a Text component. Clicking takes the runtime's single
 * text focus; typed text then passes through Append, which filters and limits it, and Refresh
 * redraws the label. Anything that changes the text, the focus or the label has to end in Refresh.
 */
#include "platform/ui/InputField.h"

#include "platform/Runtime.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In "é", bytes C3 A9, C3 starts a character and
// A9 does not, so CodePoints gives 1.
bool StartsCodePoint(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (char byte : text) count += StartsCodePoint(byte);
    return count;
}

constexpr const char* kCaret = "|";
constexpr float kPlaceholderAlpha = 0.45f;

}  // namespace

void InputField::SetText(std::string_view text) {
    text_.clear();
    Append(text);
    Refresh();
}

void InputField::SetTextComponent(Text* shown) {
    shown_ = shown;
    Refresh();
}

void InputField::SetPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    Refresh();
}

void InputField::SetCharacterLimit(size_t characters) {
    characterLimit_ = characters;
    // The copy is needed: SetText clears text_ before appending, so a view of it would lose its
    // contents. Going through SetText trims text over the new limit.
    SetText(std::string(text_));
}

bool InputField::isFocused() const {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime && runtime->input().textFocus() == this;
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    Runtime::Current().input().SetTextFocus(this);
    Refresh();
}

void InputField::OnTextInput(std::string_view text) {
    Append(text);
    Refresh();
}

void InputField::OnDeleteBackward() {
    // Drops bytes from the end until a starting byte has gone, so a multi-byte character is
    // removed whole.
    while (!text_.empty()) {
        const char last = text_.back();
        text_.pop_back();
        if (StartsCodePoint(last)) break;
    }
    Refresh();
}

void InputField::OnTextFocusLost() {
    Refresh();
    endEdit_.Invoke(text_);
}

void InputField::OnDisable() {
    // Checked first so that disabling this field does not take the focus from another one.
    if (isFocused()) Runtime::Current().input().SetTextFocus(nullptr);
}

// Whole characters up to the limit; control characters (a pasted line break) are left out.
void InputField::Append(std::string_view text) {
    size_t count = CodePoints(text_);
    for (size_t i = 0; i < text.size();) {
        size_t end = i + 1;
        while (end < text.size() && !StartsCodePoint(text[end])) ++end;
        const bool control = static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F;
        if (!control) {
            // A limit of 0 means none. With limit 3, "ab" plus "cd" takes "c" and stops.
            if (characterLimit_ != 0 && count >= characterLimit_) return;
            text_.append(text.substr(i, end - i));
            ++count;
        }
        i = end;
    }
}

void InputField::Refresh() {
    Text* shown = shown_.get();
    if (!shown) return;
    const bool focused = isFocused();
    const bool placeholder = text_.empty() && !focused;
    // A focused empty field shows the caret alone, not the placeholder. The caret goes only into
    // the label, never into text_.
    shown->SetText(placeholder ? placeholder_ : focused ? text_ + kCaret : text_);
    Color color = shown->color();
    color.a = placeholder ? kPlaceholderAlpha : 1;
    shown->SetColor(color);
}

}  // namespace platform
