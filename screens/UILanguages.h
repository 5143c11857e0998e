#pragma once

#include <map>
#include <string>

#include "app/UIFloatDialog.h"

namespace TorvelGame {

class UILanguagesItem;

// The languages screen: the thirteen languages by their own names, the one in use marked. A tap marks a
// language and closes the screen; the closing switches to it when it is another than the stored one.
class UILanguages : public UIFloatDialog {
public:
    static UILanguages* Create(platform::GameObject* parent);

    dog::UIMode GetUIMode() const override { return dog::UIMode::None; }
    void Init() override;
    void Layout() override;
    // Marks the stored language each time the screen opens.
    void BeforeShow() override;
    void UpdateItemSelected(const std::string& id);
    void OnItemSelected(const std::string& id);
    void AfterClose() override;

    platform::GameObject* gridTrans = nullptr;
    std::string currentSelectedId;
    std::map<std::string, UILanguagesItem*> itemDict;

private:
    void LoadItems();
};

}  // namespace TorvelGame
