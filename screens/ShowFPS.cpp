/*
 * Counts one frame per update and turns the count into a rate once the interval has passed, then
 * starts counting afresh. Between two such moments the text and the stored rate stay unchanged.
 */
#include "screens/ShowFPS.h"

#include <cstdio>

#include "platform/ui/Text.h"

namespace TorvelGame {

ShowFPS* ShowFPS::Create(platform::GameObject* canvas) {
    platform::GameObject* object = platform::GameObject::CreateRect("ShowFPS", canvas, {1000, 1000});
    // The rectangle (100, 100, 1000, 1000) from the top left.
    object->SetRect({{1000, 1000}, {0, 1}, {0, 1}, {0, 1}});
    object->SetLocalPosition({100, -100});
    auto* overlay = object->AddComponent<ShowFPS>();
    overlay->text = object->AddComponent<platform::Text>();
    overlay->text->SetFontSize(60);
    overlay->text->SetColor(platform::Color::Rgb8(255, 235, 4));
    overlay->text->SetAlignment(platform::TextAlign::UpperLeft);
    overlay->text->SetRaycastTarget(false);
    return overlay;
}

void ShowFPS::Update() {
    ++frames;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - lastInterval).count();
    // The rate divides by the time really elapsed, not by the nominal interval: 31 frames in 0.52
    // s show "FPS:59.62".
    if (elapsed < UPDATE_INTERVAL) return;
    fps_ = frames / elapsed;
    frames = 0;
    lastInterval = now;
    char shown[32];
    std::snprintf(shown, sizeof shown, "FPS:%.2f", fps_);
    text->SetText(shown);
}

}  // namespace TorvelGame
