/*
 * Puts the window back at its stored placement on waking, then polls the renderer at each late
 * update and stores the placement as JSON when it differs from the last one noted. Without a
 * renderer that has a window, both steps do nothing.
 */
#include "app/DesktopWindow.h"

#include <nlohmann/json.hpp>

#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {
namespace {

platform::Renderer* Window() {
    platform::Renderer* renderer = platform::Runtime::Current().renderer();
    return renderer && renderer->hasWindow() ? renderer : nullptr;
}

nlohmann::json ToJson(const platform::WindowPlacement& placement) {
    const platform::WindowFrame& frame = placement.frame;
    return {{"x", frame.x},
            {"y", frame.y},
            {"width", frame.width},
            {"height", frame.height},
            {"maximised", placement.maximised},
            {"fullScreen", placement.fullScreen}};
}

// The stored key's shape has checked every member.
platform::WindowPlacement FromJson(const nlohmann::json& value) {
    return {{value["x"], value["y"], value["width"], value["height"]}, value["maximised"], value["fullScreen"]};
}

}  // namespace

void DesktopWindow::Awake() {
    platform::Renderer* window = Window();
    if (!window) return;
    // A size chosen for this run skips only the restore; the placement is still noted below, so
    // later moves are stored as usual.
    if (!platform::Runtime::Current().options().sizeChosen)
        if (std::optional<nlohmann::json> stored = PlayerPrefsHelper::GetJson(PrefsKey::Setting_Window))
            window->PlaceWindow(FromJson(*stored));
    // Read back from the window instead of copied from the stored value, so the baseline is where
    // the window really is and LateUpdate does not write an unchanged placement.
    noted = window->windowPlacement();
}

void DesktopWindow::LateUpdate() {
    platform::Renderer* window = Window();
    if (!window) return;
    const std::optional<platform::WindowPlacement> placement = window->windowPlacement();
    if (placement == noted) return;
    noted = placement;
    PlayerPrefsHelper::SetString(PrefsKey::Setting_Window, ToJson(*placement).dump());
}

}  // namespace TorvelGame
