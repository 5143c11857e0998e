/*
 * Binds keys to the game's actions for as long as the component lives. Awake registers the
 * listeners and keeps their ids, and OnDestroy removes them by those ids. Undo and hit are posted
 * as messages, N opens a box through the UI manager, and the movement, activation and deal keys
 * drive the table object. All but F11 pass through WhenTableOpen, which tests the table at each
 * key press.
 */
#include "app/DesktopShortcuts.h"

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "play/KeyboardPlay.h"
#include "services/EventManager.h"
#include "services/MsgType.h"

namespace TorvelGame {

namespace {

bool TableOpen() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the table counts as closed, so the shortcuts stay quiet while it does
    // not exist.
    return game && game->IsTableOpenToPlayer();
}

// A button's shortcut does nothing while something covers the table, as the button would take no click then.
std::function<void()> WhenTableOpen(std::function<void()> action) {
    // The test sits inside the returned function, so it runs at each press; made outside, it would
    // fix the answer at registration.
    return [action = std::move(action)] {
        if (TableOpen()) action();
    };
}

std::function<void()> Post(const char* message) {
    // Only the pointer is captured, so the message text has to outlive the listener; the MsgType
    // constants are passed here.
    return WhenTableOpen([message] { EventManager::Instance().PostMessage(message); });
}

}  // namespace

void DesktopShortcuts::Awake() {
    // Hands over the function, not its present result, so the table object can ask again whenever
    // it needs to.
    table.SetTableOpen(TableOpen);
    platform::Input& input = platform::Runtime::Current().input();
    listeners = {
        input.AddKeyListener("Z", {.ctrl = true}, Post(MsgType::UI_Menu_Undo)),
        input.AddKeyListener("H", {}, Post(MsgType::UI_Menu_Hit)),
        // What the start button opens.
        input.AddKeyListener("N", {}, WhenTableOpen([] {
                                 // Looked up at the press, so N does nothing while there is no UI
                                 // manager.
                                 if (UIManager* ui = UIManager::Instance()) ui->Show("UIStartGameBox");
                             })),
        input.AddKeyListener("Left", {}, WhenTableOpen([this] { table.MoveFocus(-1); })),
        input.AddKeyListener("Right", {}, WhenTableOpen([this] { table.MoveFocus(1); })),
        input.AddKeyListener("Up", {}, WhenTableOpen([this] { table.ChangeDepth(1); })),
        input.AddKeyListener("Down", {}, WhenTableOpen([this] { table.ChangeDepth(-1); })),
        input.AddKeyListener("Return", {}, WhenTableOpen([this] { table.Activate(); })),
        input.AddKeyListener("Keypad Enter", {}, WhenTableOpen([this] { table.Activate(); })),
        input.AddKeyListener("Space", {}, WhenTableOpen([this] { table.Activate(); })),
        input.AddKeyListener("D", {}, WhenTableOpen([this] { table.Deal(); })),
        input.AddKeyListener("F11", {},
                             [] {
                                 // Not tied to the table, so full screen can be switched while a
                                 // box covers it; without a renderer the key does nothing.
                                 if (platform::Renderer* renderer = platform::Runtime::Current().renderer())
                                     renderer->SetFullscreen(!renderer->fullscreen());
                             }),
    };
}

void DesktopShortcuts::OnDestroy() {
    platform::Input& input = platform::Runtime::Current().input();
    // Several listeners capture this object, so leaving them registered would let a later key
    // press reach a destroyed table.
    for (int id : listeners) input.RemoveKeyListener(id);
}

}  // namespace TorvelGame
