#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace TorvelGame {

// Gives its object's image a picture while the object is shown, and lets the picture go while it is hidden.
// A table background carries a full-screen picture for each orientation, and most sessions never turn the
// screen; the loading screen's pictures and the theme thumbnails serve a few moments of a session.
class DeferredSprite : public platform::Component {
public:
    // How the picture is found; a shown object takes it at once.
    void Show(std::function<platform::SpritePtr()> load);

    // Gives the image its picture now, shown or not: the picture decodes on a worker thread meanwhile.
    void Load();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<platform::SpritePtr()> load_;
};

}  // namespace TorvelGame
