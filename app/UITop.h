#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/UIDialog.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// The status bar above the table: score, time and moves of the game in progress, refreshed every frame.
class UITop : public dog::UIDialog {
public:
    // The bar object "UITop" under the parent, the three texts side by side.
    static UITop* Create(platform::GameObject* parent);

    void Init() override;
    void Layout() override;
    bool TakesKeyboard() const override { return false; }

    const std::string& ScoreText() const;
    const std::string& TimeText() const;
    const std::string& StepText() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FetchTitles();

    platform::Text* scoreText = nullptr;
    platform::Text* timeText = nullptr;
    platform::Text* stepText = nullptr;
    std::string scoreTitle;
    std::string timeTitle;
    std::string stepTitle;
    // The figures the texts show; none until they show any in the current language.
    struct Shown {
        int score = 0;
        int64_t time = 0;
        int step = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> shown;
    int languageListener = 0;
};

}  // namespace TorvelGame
