#pragma once

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {
class Text;
}

namespace Velmar {

// Covers the scene while the first managers are made, counting up to 99 %; on a first play it deals the
// first game when it finishes.
class LoadingScene : public platform::Component {
public:
    static constexpr const char* GAME_TITLE = "Spider Solitaire";
    static constexpr float BAR_WIDTH = 480;

    // The full-screen object "UILoadingScene" under the parent: a felt backdrop, a fan of cards, the title,
    // a progress bar and the percentage text.
    static LoadingScene* Create(platform::GameObject* parent, platform::Vec2 size);

    bool IsShow() const { return gameObject().activeSelf(); }
    const std::string& Percentage() const;
    // The filled width of the progress bar.
    float BarFill() const;

protected:
    void Start() override;

private:
    platform::Routine Load();
    void ShowPercent(int percent);

    platform::Text* textLoading = nullptr;
    platform::GameObject* barFill = nullptr;
};

}  // namespace Velmar
