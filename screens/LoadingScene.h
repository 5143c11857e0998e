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
    // The full-screen object "UILoadingScene" under the parent, with its percentage text.
    static LoadingScene* Create(platform::GameObject* parent, platform::Vec2 size);

    bool IsShow() const { return gameObject().activeSelf(); }
    const std::string& Percentage() const;

protected:
    void Start() override;

private:
    platform::Routine Load();
    void ShowPercent(int percent);

    platform::Text* textLoading = nullptr;
};

}  // namespace Velmar
