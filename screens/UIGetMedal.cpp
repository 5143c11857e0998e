/*
 * Stacks three medals under one badge root and switches on the wanted one before the clip starts.
 */
#include "screens/UIGetMedal.h"

#include "platform/Animator.h"
#include "platform/ui/Image.h"

namespace TorvelGame {

UIGetMedal* UIGetMedal::Create(platform::GameObject* parent) {
    platform::GameObject* root = CreateObject(parent, "UIGetMedal", SHOW_CLIP, {160, 200}, "daily.medalEarned");
    auto* badge = root->AddComponent<UIGetMedal>();
    badge->ani = root->GetComponent<platform::Animator>();
    // The order of this list is the index Show takes: 0 bronze, 1 silver, 2 gold.
    for (const char* medal : {"medal_bronze", "medal_silver", "medal_gold"})
        badge->medalList.push_back(AddAward(root, medal));
    badge->Hide();
    return badge;
}

void UIGetMedal::Show(int index) {
    // An index such as -1 matches none, so all three go off.
    for (size_t i = 0; i < medalList.size(); ++i) medalList[i]->gameObject().SetActive(static_cast<int>(i) == index);
    PlayFromStart(SHOW_CLIP);
}

}  // namespace TorvelGame
