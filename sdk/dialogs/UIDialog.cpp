/*
 * Runs the life of an SDK dialog as a small state machine. Create builds the template and leaves
 * it hidden; Show and Close then record a request in `state`, and UpdateState carries it out in
 * order: callback, hook, the change on screen, hook, callback. Requests are normally handled
 * within the call itself, while ChangeReadyState can put them off to the next frame.
 */
#include "sdk/dialogs/UIDialog.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "sdk/dialogs/SdkDialogs.h"

namespace TorvelSDK {
namespace {

// The dialog may be destroyed during the wait, so it is held weakly and looked up again before the
// update.
platform::Routine UpdateNextFrame(platform::Weak<UIDialog> dialog, std::function<void(UIDialog&)> update) {
    co_await platform::NextFrame{};
    if (UIDialog* alive = dialog.get()) update(*alive);
}

}  // namespace

UIDialog* UIDialog::Create(platform::GameObject* parent, const std::string& templateName) {
    UIDialog* dialog = SdkDialogs::Instantiate(templateName, parent);
    if (!dialog) {
        platform::LogError("TorvelSDK: no dialog template named " + templateName);
        return nullptr;
    }
    platform::GameObject& object = dialog->gameObject();
    object.SetLocalPosition({0, 0, 0});
    object.SetLocalScale({1, 1, 1});
    // No size of its own and anchors from corner to corner: the dialog fills its parent and
    // follows its size.
    object.SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    object.SetActive(false);
    return dialog;
}

void UIDialog::Show() {
    // Ignores a repeat while a show is pending or its before-steps are running; once the state is
    // back to Idle, a further Show runs all the steps again.
    if (state == ShowRequested) return;
    state = ShowRequested;
    UpdateState();
}

void UIDialog::Close() {
    if (state == CloseRequested) return;
    state = CloseRequested;
    UpdateState();
}

void UIDialog::ChangeReadyState(int newState, bool updateNow) {
    state = newState;
    if (updateNow) {
        UpdateState();
        return;
    }
    // A hidden dialog gets no frame updates of its own, so its pending state is taken up from the scheduler.
    platform::Runtime::Current().routines().Start(
        UpdateNextFrame(this, [](UIDialog& dialog) { dialog.UpdateState(); }));
}

void UIDialog::UpdateState() {
    switch (state) {
        case ShowRequested:
            if (beforeShowCallback) beforeShowCallback();
            BeforeShow();
            gameObject().SetActive(true);
            // Worked by keyboard while open, as the game's own dialogs are.
            platform::Runtime::Current().input().navigation().Open(gameObject());
            // Reset before the after-steps, so a Close made from AfterShow or its callback is
            // carried out and not overwritten afterwards.
            state = Idle;
            AfterShow();
            if (afterShowCallback) afterShowCallback();
            break;
        case CloseRequested:
            if (beforeCloseCallback) beforeCloseCallback();
            BeforeClose();
            state = Closed;
            // The nested call takes the Closed branch, so the dialog is already hidden and out of
            // keyboard navigation when AfterClose runs.
            UpdateState();
            AfterClose();
            if (afterCloseCallback) afterCloseCallback();
            break;
        case Closed:
            gameObject().SetActive(false);
            platform::Runtime::Current().input().navigation().Close(gameObject());
            state = Idle;
            break;
        default:
            break;
    }
}

}  // namespace TorvelSDK
