#pragma once

#include <functional>
#include <vector>

#include "app/UIFloatDialog.h"
#include "services/GameSelected.h"

namespace TorvelGame {

class UIDifficultyItem;

// The mode picker: one row per playable mode; the row picked becomes the mode of the next new game (the
// running game keeps its mode). Opened with an optional callback (std::function<void()>) as its data, run
// after a pick.
class UIModelSelect : public UIFloatDialog {
public:
    static constexpr GameSelected MODES[] = {GameSelected::Medium, GameSelected::Expert, GameSelected::Master,
                                             GameSelected::Simple, GameSelected::Nomal};

    static UIModelSelect* Create(platform::GameObject* parent);

    dog::UIMode GetUIMode() const override { return dog::UIMode::None; }
    void Init() override;
    void Layout() override;
    // Titles the rows in the current language and marks the stored mode before the picker grows in.
    void BeforeShow() override;
    // Marks the stored mode and takes the callback from the data.
    void Refresh() override;
    void SetGameSelected(GameSelected id);
    // Stores a new mode (with a toast saying when it starts), runs the callback and closes the picker.
    void OnGameSelected(GameSelected id);

    std::vector<UIDifficultyItem*> difficultyItems;
    std::function<void()> hideCallback;
};

}  // namespace TorvelGame
