/*
 * Equips a dialog object with the two clips that UIDialog knows by name, reusing an animator or
 * canvas group it already has, and returns the animator.
 */
#include "app/DialogAnimation.h"

#include "app/UIDialog.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace TorvelGame {

platform::Animator* DialogAnimation::AddOpenClose(platform::GameObject& dialog, const std::string& panelPath) {
    using platform::AnimatedProperty;
    using platform::Ease;
    using platform::Vec3;
    if (!dialog.GetComponent<platform::CanvasGroup>()) dialog.AddComponent<platform::CanvasGroup>();
    auto* animator = dialog.GetComponent<platform::Animator>();
    if (!animator) animator = dialog.AddComponent<platform::Animator>();

    const Vec3 small{SMALL_SCALE, SMALL_SCALE, 1}, full{1, 1, 1};
    // Over 0.25 seconds the panel goes from scale 0.8 to 1, and OutBack carries it slightly past 1
    // before it settles. The empty path is the dialog object itself, so the fade covers everything
    // under its canvas group.
    animator->AddClip(platform::AnimationClip(dog::UIDialog::OPEN_ANIM_NAME, OPEN_SECONDS)
                          .Track(panelPath, AnimatedProperty::Scale, {{0, small, Ease::OutBack}, {OPEN_SECONDS, full}})
                          .Track("", AnimatedProperty::Alpha, {{0, 0.0f, Ease::OutQuad}, {OPEN_SECONDS, 1.0f}}));
    animator->AddClip(platform::AnimationClip(dog::UIDialog::CLOSE_ANIM_NAME, CLOSE_SECONDS)
                          .Track(panelPath, AnimatedProperty::Scale, {{0, full, Ease::InQuad}, {CLOSE_SECONDS, small}})
                          .Track("", AnimatedProperty::Alpha, {{0, 1.0f, Ease::InQuad}, {CLOSE_SECONDS, 0.0f}}));
    return animator;
}

}  // namespace TorvelGame
