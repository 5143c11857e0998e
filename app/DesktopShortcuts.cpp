#include "app/DesktopShortcuts.h"

#include "app/services/EventManager.h"
#include "app/services/MsgType.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"

namespace TorvelGame {

void DesktopShortcuts::Awake() {
    platform::Input& input = platform::Runtime::Current().input();
    auto post = [](const char* message) { return [message] { EventManager::Instance().PostMessage(message); }; };
    listeners = {
        input.AddKeyListener("Z", {.ctrl = true}, post(MsgType::UI_Menu_Undo)),
        input.AddKeyListener("H", {}, post(MsgType::UI_Menu_Hit)),
        input.AddKeyListener("N", {}, post(MsgType::UI_Menu_NewGame)),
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
