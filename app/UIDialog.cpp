/*
 * Runs a dialog's opening and closing as a chain of states. Show and Close enter the chain, and
 * UpdateState does a state's work and moves on, either within the same call or at the next
 * LateUpdate. Without a clip the whole opening therefore finishes inside Show; with one, the
 * PLAYING state is polled until the clip ends. IDLE is the resting state of both an open and a
 * hidden dialog, and isActived tells the two apart.
 */
#include "app/UIDialog.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "table/ShareData.h"

namespace TorvelGame::dog {

void UIDialog::Show(bool playAnim) {
    HoldAnimator(playAnim);
    // The check keeps a Show made from the READY hooks from starting the opening a second time.
    if (state != ReadyState::READY) ChangeReadyState(ReadyState::READY, true);
}

void UIDialog::Close(bool playAnim) {
    HoldAnimator(playAnim);
    if (state != ReadyState::WILL_CLOSE) ChangeReadyState(ReadyState::WILL_CLOSE, true);
}

void UIDialog::HoldAnimator(bool playAnim) {
    // Looked up here rather than when the dialog is made, so that clips may be added after the component.
    anim = gameObject().GetComponent<platform::Animator>();
    if (anim) anim->SetEnabled(false);
    isPlayAnim = playAnim;
}

void UIDialog::ChangeReadyState(ReadyState newState, bool updateNow) {
    if (state != newState) state = newState;
    // With updateNow false the new state's work waits for LateUpdate.
    if (updateNow) UpdateState();
}

void UIDialog::LateUpdate() {
    if (state != ReadyState::IDLE) UpdateState();
}

void UIDialog::PlayAnim(const char* name) {
    if (anim) anim->Play(name);
}

// A normalized time of 1 is the end of the clip. An animator that has moved to another clip also
// counts as finished, so the dialog does not wait for a clip that was replaced.
bool UIDialog::AnimPlaying(const char* name) const { return anim->IsName(name) && anim->normalizedTime() < 1; }

void UIDialog::SetupMask() {
    platform::GameObject* mask = gameObject().Find("Mask");
    if (!mask) return;
    // The longer side serves both orientations: 1080 by 1920 gives a square of 1920.
    const float side =
        static_cast<float>(std::max(ShareData::GetReferenceScreenWidth(), ShareData::GetReferenceScreenHeight()));
    mask->SetSize({side, side});
}

void UIDialog::UpdateState() {
    switch (state) {
        case ReadyState::READY:
            gameObject().SetActive(true);
            isActived = true;
            if (TakesKeyboard()) platform::Runtime::Current().input().navigation().Open(gameObject());
            // The caller's callback comes first, so data it sets is there for Layout and
            // BeforeShow.
            if (beforeShowCallback) beforeShowCallback();
            Layout();
            BeforeShow();
            ChangeReadyState(ReadyState::OPEN_ANIM_START, true);
            break;
        case ReadyState::OPEN_ANIM_START:
            if (anim && isPlayAnim) {
                anim->SetEnabled(true);
                anim->Play(OPEN_ANIM_NAME);
                // The clip has only just been started, so its progress is left for LateUpdate to
                // check.
                ChangeReadyState(ReadyState::OPEN_ANIM_PLAYING, false);
            } else {
                ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
            }
            break;
        case ReadyState::OPEN_ANIM_PLAYING:
            if (!AnimPlaying(OPEN_ANIM_NAME)) ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
            break;
        case ReadyState::OPEN_ANIM_COMPLETE:
            // Set before the hooks run, so that a Close called from one of them is not overwritten
            // with IDLE when it returns.
            state = ReadyState::IDLE;
            Refresh();
            AfterShow();
            if (afterShowCallback) afterShowCallback();
            break;
        case ReadyState::WILL_CLOSE:
            if (beforeCloseCallback) beforeCloseCallback();
            BeforeClose();
            ChangeReadyState(ReadyState::CLOSE_ANIM_START, true);
            break;
        case ReadyState::CLOSE_ANIM_START:
            if (anim && isPlayAnim) {
                anim->SetEnabled(true);
                anim->Play(CLOSE_ANIM_NAME);
                ChangeReadyState(ReadyState::CLOSE_ANIM_PLAYING, false);
            } else {
                ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
            }
            break;
        case ReadyState::CLOSE_ANIM_PLAYING:
            if (!AnimPlaying(CLOSE_ANIM_NAME)) ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
            break;
        case ReadyState::CLOSE_ANIM_COMPLETE:
            // HIDDEN completes within this call, so AfterClose and its callback find the dialog
            // inactive and back in IDLE, and a Show from either starts a fresh opening.
            ChangeReadyState(ReadyState::HIDDEN, true);
            AfterClose();
            if (afterCloseCallback) afterCloseCallback();
            break;
        case ReadyState::HIDDEN:
            gameObject().SetActive(false);
            isActived = false;
            platform::Runtime::Current().input().navigation().Close(gameObject());
            state = ReadyState::IDLE;
            break;
        case ReadyState::IDLE:
            break;
    }
}

}  // namespace TorvelGame::dog
