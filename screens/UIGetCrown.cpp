/*
 * Builds the crown badge hidden, keeps its animator, and plays the clip from its start on each
 * Show, so that a later crown pops in whole.
 */
#include "screens/UIGetCrown.h"

#include "platform/Animator.h"

namespace TorvelGame {

UIGetCrown* UIGetCrown::Create(platform::GameObject* parent) {
    platform::GameObject* root = CreateObject(parent, "UIGetCrown", SHOW_CLIP, {192, 160}, "daily.crownEarned");
    AddAward(root, "crown");
    auto* badge = root->AddComponent<UIGetCrown>();
    badge->ani = root->GetComponent<platform::Animator>();
    badge->Hide();
    return badge;
}

void UIGetCrown::Show() { PlayFromStart(SHOW_CLIP); }

}  // namespace TorvelGame
