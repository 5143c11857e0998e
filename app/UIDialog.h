#pragma once

#include <any>
#include <functional>

#include "platform/GameObject.h"

namespace platform {
class Animator;
}

namespace TorvelGame::dog {

enum class ReadyState {
    IDLE = 0,
    READY = 1,
    OPEN_ANIM_START = 2,
    OPEN_ANIM_PLAYING = 3,
    OPEN_ANIM_COMPLETE = 4,
    WILL_CLOSE = 5,
    CLOSE_ANIM_START = 6,
    CLOSE_ANIM_PLAYING = 7,
    CLOSE_ANIM_COMPLETE = 8,
    HIDDEN = 9,
};

enum class UIMode { None = 0, HideOther = 1 };

// Base of every screen: opens and closes through a small state machine that plays the optional "Open"
// and "Close" clips of the object's animator and calls the hooks in a fixed order, so that subclasses
// read their data in Refresh (after the open animation) and lay themselves out in Layout (before it).
class UIDialog : public platform::Component {
public:
    static constexpr const char* OPEN_ANIM_NAME = "Open";
    static constexpr const char* CLOSE_ANIM_NAME = "Close";

    virtual UIMode GetUIMode() const { return UIMode::None; }
    virtual void Init() {}
    virtual void Refresh() {}
    virtual void Layout() {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}
    // While open, the dialog takes the keyboard: Tab and the arrows choose among its buttons, Enter presses one.
    // The bars that stay under every screen leave the keys to the table.
    virtual bool TakesKeyboard() const { return true; }

    void Show(bool playAnim);
    virtual void Close(bool playAnim);
    void ChangeReadyState(ReadyState newState, bool updateNow);

    bool IsActive() const { return isActived; }
    const std::any& GetData() const { return data; }
    void SetData(std::any value) { data = std::move(value); }
    bool IsLandscape() const { return isLandscape; }
    void SetLandscape(bool landscape) { isLandscape = landscape; }
    bool GetDialogActiveSelf() const { return gameObject().activeSelf(); }
    ReadyState GetReadyState() const { return state; }
    void PlayAnim(const char* name);
    // Sizes the child "Mask" to a square covering the screen in either orientation.
    void SetupMask();

    void SetBeforeShowCallback(std::function<void()> callback) { beforeShowCallback = std::move(callback); }
    void SetAfterShowCallback(std::function<void()> callback) { afterShowCallback = std::move(callback); }
    void SetBeforeCloseCallback(std::function<void()> callback) { beforeCloseCallback = std::move(callback); }
    void SetAfterCloseCallback(std::function<void()> callback) { afterCloseCallback = std::move(callback); }

protected:
    void LateUpdate() override;

    std::any data;
    bool isActived = false;
    bool isLandscape = false;

private:
    // Finds the animator and holds it still until the state machine plays a clip.
    void HoldAnimator(bool playAnim);
    void UpdateState();
    // True while the animator still plays the named clip.
    bool AnimPlaying(const char* name) const;

    platform::Animator* anim = nullptr;
    ReadyState state = ReadyState::IDLE;
    bool isPlayAnim = true;
    std::function<void()> beforeShowCallback;
    std::function<void()> afterShowCallback;
    std::function<void()> beforeCloseCallback;
    std::function<void()> afterCloseCallback;
};

}  // namespace TorvelGame::dog
