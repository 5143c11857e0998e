#pragma once

#include <functional>
#include <string>

#include "app/UIDialog.h"

namespace platform {
class Text;
}

namespace TorvelGame {

enum class UIMessageBoxStyle { OK = 0, YN = 1, NY = 2 };

struct UDMessageBox {
    std::string message;
    std::function<void()> okCallback;
    std::function<void()> cancelCallback;
    // Confirming loses something for good: the confirming button is red and the declining one the inviting
    // green.
    bool destructive = false;
};

// A question or notice with one or two buttons. A button's callback runs once the box has closed; a close
// by the back key runs neither.
class UIMessageBox : public dog::UIDialog {
public:
    // The box "UIMessageBoxOK", "UIMessageBoxYN" or "UIMessageBoxNY" under the parent; the YN box has its
    // confirming button first, the NY box last.
    static UIMessageBox* Create(platform::GameObject* parent, UIMessageBoxStyle style);

    static void Show(const std::string& message, std::function<void()> okCallback) {
        Show(UIMessageBoxStyle::OK, message, std::move(okCallback), {});
    }
    static void Show(UIMessageBoxStyle style, const std::string& message, std::function<void()> okCallback,
                     std::function<void()> cancelCallback, bool destructive = false);

    void Init() override;
    void BeforeShow() override;
    void Refresh() override;
    void AfterClose() override;

    const std::string& ContentText() const;
    // The buttons' pictures, by sprite name ("" for a missing button).
    std::string OkLook() const;
    std::string CancelLook() const;

private:
    void TakeRecord();
    void Paint(bool destructive);
    void CloseThen(const std::function<void()>& callback);

    platform::GameObject* okButton = nullptr;
    platform::GameObject* cancelButton = nullptr;
    platform::Text* contentText = nullptr;
    platform::GameObject* messageBoxTrans = nullptr;
    std::function<void()> okCallback;
    std::function<void()> cancelCallback;
    // The pressed button's callback, run once the close has completed.
    std::function<void()> afterButton;
};

}  // namespace TorvelGame
