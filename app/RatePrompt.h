#pragma once

namespace TorvelGame {

// The SDK's rating prompt as the game sees it: the rule that says it is due and the dialog that asks.
// The scene has none until the SDK supplies one.
class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    virtual bool IsShowRate() = 0;
    // The dialog is already in its ready state (about to open or open).
    virtual bool IsReady() const = 0;
    virtual void SetReady() = 0;
};

}  // namespace TorvelGame
