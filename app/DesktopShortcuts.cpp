#include "app/DesktopShortcuts.h"

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "services/EventManager.h"
#include "services/MsgType.h"

namespace TorvelGame {

namespace {

// A button's shortcut does nothing while something covers the table, as the button would take no click then.
std::function<void()> WhenTableOpen(std::function<void()> action) {
    return [action = std::move(action)] {
        const GameManager* game = GameManager::Instance();
        if (game && game->IsTableOpenToPlayer()) action();
    };
}

std::function<void()> Post(const char* message) {
    return WhenTableOpen([message] { EventManager::Instance().PostMessage(message); });
}

}  // namespace

void DesktopShortcuts::Awake() {
    platform::Input& input = platform::Runtime::Current().input();
    listeners = {
        input.AddKeyListener("Z", {.ctrl = true}, Post(MsgType::UI_Menu_Undo)),
        input.AddKeyListener("H", {}, Post(MsgType::UI_Menu_Hit)),
        // What the start button opens.
        input.AddKeyListener("N", {}, WhenTableOpen([] {
                                 if (UIManager* ui = UIManager::Instance()) ui->Show("UIStartGameBox");
                             })),
        input.AddKeyListener("F11", {},
                             [] {
                                 if (platform::Renderer* renderer = platform::Runtime::Current().renderer())
                                     renderer->SetFullscreen(!renderer->fullscreen());
                             }),
    };
}

void DesktopShortcuts::OnDestroy() {
    platform::Input& input = platform::Runtime::Current().input();
    for (int id : listeners) input.RemoveKeyListener(id);
}

}  // namespace TorvelGame
