#pragma once

#include <functional>
#include <vector>

#include "app/services/GameSelected.h"
#include "platform/GameObject.h"

namespace TorvelGame {

class UIDifficultyItem;

// The mode picker's content: one row per playable mode; the row picked becomes the mode of the next new
// game (the running game keeps its mode).
class UIModelSelect : public platform::Component {
public:
    static constexpr GameSelected MODES[] = {GameSelected::Medium, GameSelected::Expert, GameSelected::Master,
                                             GameSelected::Simple, GameSelected::Nomal};

    static UIModelSelect* Create(platform::GameObject* parent);

    // Marks the stored mode; `onHide` runs after a pick.
    void Refresh(std::function<void()> onHide);
    void SetGameSelected(GameSelected id);
    // Whether the pick changed the stored mode.
    bool OnGameSelected(GameSelected id);

    std::vector<UIDifficultyItem*> difficultyItems;
    std::function<void()> hideCallback;
};

}  // namespace TorvelGame
