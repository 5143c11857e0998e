#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {

class FocusFrame;
struct KeyModifiers;

// Dialogs worked by keyboard. Each dialog framework tells it when a dialog opens and closes; the topmost open one
// (by its canvas's sorting order, then the one opened last) takes Tab, Shift+Tab, the arrows, Enter and Space:
// they choose among what a click there could press (buttons, toggles, text boxes, tapped cells), shown by a focus
// frame, and press the chosen one as a click would. Other keys pass on to the key listeners.
class KeyboardNavigation {
public:
    // Opening again brings a dialog to the top with its focus cleared.
    void Open(GameObject& dialog);
    void Close(GameObject& dialog);
    // The topmost open dialog, or null.
    GameObject* Top() const;

    // Whether the key (SDL's name in lower case) was taken by the topmost dialog.
    bool HandleKey(const std::string& key, const KeyModifiers& modifiers);
    // The frame shows only while the keyboard is in use: a pointer press hides it, and the next key brings it back.
    void HideFrame();

    // The controls of the dialog that keys can press, in reading order: top row first, each row left to right.
    // A control is a component that takes clicks (one that can be made inert must be interactable).
    static std::vector<Component*> Controls(const GameObject& dialog);
    // The control the keys would press, or null.
    Component* focused() const;

private:
    struct Entry {
        Weak<GameObject> dialog;
        long opened;
    };
    void Focus(GameObject& dialog, Component* control);

    std::vector<Entry> dialogs_;
    long openings_ = 0;
    Weak<GameObject> focusDialog_;
    Weak<Component> focused_;
    Weak<FocusFrame> frame_;
    bool frameShown_ = false;
};

}  // namespace platform
