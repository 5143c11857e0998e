/*
 * Declares a timed message dialog and the record that holds its text, delay and callback; Show
 * takes the same three values with the same defaults.
 */
#pragma once

#include <functional>
#include <string>

#include "app/UIDialog.h"

namespace platform {
class Text;
}

namespace TorvelGame {

struct UDToast {
    std::string message;
    double delay = 1.5;
    std::function<void()> callback;
};

// A short message over the table that closes itself after its delay.
class UIToast : public dog::UIDialog {
public:
    static constexpr size_t UIToastTextLengthLimit = 300;

    static UIToast* Create(platform::GameObject* parent);

    // The default callback is an empty std::function, and calling an empty one throws, so it must
    // be tested before use.
    static void Show(const std::string& message, double delay = 1.5, std::function<void()> callback = {});

    void BeforeShow() override;
    void Refresh() override;
    void AfterClose() override;

    const std::string& MessageText() const;

private:
    void TakeRecord();

    platform::Text* messageText = nullptr;
    double delayHide = 1.5;
    std::function<void()> callback;
};

}  // namespace TorvelGame
