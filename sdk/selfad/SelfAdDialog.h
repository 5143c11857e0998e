#pragma once

#include <functional>
#include <optional>

#include "platform/Math.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/selfad/SelfAdData.h"
#include "services/MyOrientation.h"

namespace platform {
class Image;
}

namespace TorvelSDK {

// A dialog showing one cross-promotion picture, whose tap opens the promoted app's store page. The picture is
// fitted, whole and undistorted, into the room its dialog leaves it, again whenever the layout turns.
class SelfAdDialog : public UIDialog {
public:
    std::optional<SelfAdUnit> adUnit;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The room for the picture in the dialog's current shape; places the rest around it.
    virtual platform::Vec2 Layout(platform::Vec2 screen) = 0;
    virtual void OnPictureTap() = 0;

    // Hides the picture, loads it off the main thread, fits it and runs `loaded` (with or without a picture).
    void LoadPicture(std::function<void()> loaded);
    void OpenStore() const;

    platform::Image* picture = nullptr;

private:
    void Fit();
    void OnLayoutChanged(TorvelGame::MyOrientation) { Fit(); }
};

}  // namespace TorvelSDK
