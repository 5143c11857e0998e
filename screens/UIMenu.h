#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/UIViewOrientation.h"
#include "platform/MessageDispatcher.h"
#include "player/GameState.h"

namespace TorvelGame {

class UIMenuItem;

// The menu bar below the table, in a portrait and a landscape twin wired alike. Never listed among the
// opened dialogs: it stays under every screen.
class UIMenu : public UIViewOrientation {
public:
    static UIMenu* Create(platform::GameObject* parent, platform::Vec2 size);

    void Init() override;
    void BeforeShow() override;
    void Refresh() override;
    bool TakesKeyboard() const override { return false; }

    // Folds or unfolds both twins; ignored while either still folds.
    void SetMenuState(bool show);
    void OnTouchBackground() { SetMenuState(!showMenu); }
    // Unless the table plays by itself.
    void OpenDaily();

    bool showMenu = true;
    UIMenuItem* itemP = nullptr;
    UIMenuItem* itemL = nullptr;

protected:
    void OnDestroy() override;

private:
    void WireButtons(UIMenuItem* item);
    void ShowStartAnim(GameState state);
    void UpdateGameSelected();
    void HandleGameStateChanged(const platform::Message& message);
    void HandleLanguageChanged(const platform::Message& message);
    // Opens the named screen unless the table plays by itself.
    void OpenUnlessAutoPlay(const char* dialogName);

    std::vector<std::pair<std::string, platform::MessageHandler>> handlers;
};

}  // namespace TorvelGame
