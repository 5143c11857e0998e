/*
 * Loads a cross-promotion picture into the dialog's image and scales it to the room that the
 * subclass's Layout returns. Awake finds the image and hooks up the tap and the layout message. A
 * subclass sets adUnit, then calls LoadPicture; fitting runs after the load and at each layout
 * change.
 */
#include "sdk/selfad/SelfAdDialog.h"

#include <algorithm>

#include "analytics/Utils.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Image.h"
#include "services/Messenger.h"
#include "services/MsgType.h"

namespace TorvelSDK {
void SelfAdDialog::Awake() {
    if (platform::GameObject* found = gameObject().FindDeep("Picture")) {
        picture = found->GetComponent<platform::Image>();
        found->AddComponent<platform::ClickTrigger>()->onClick().Add([this] { OnPictureTap(); });
    }
    Messenger::AddListener(TorvelGame::MsgType::UI_LAYOUT_CHANGED,
                           Callback<TorvelGame::MyOrientation>(this, &SelfAdDialog::OnLayoutChanged));
}

void SelfAdDialog::OnDestroy() {
    Messenger::RemoveListener(TorvelGame::MsgType::UI_LAYOUT_CHANGED,
                              Callback<TorvelGame::MyOrientation>(this, &SelfAdDialog::OnLayoutChanged));
}

void SelfAdDialog::LoadPicture(std::function<void()> loaded) {
    if (!picture) return;
    // It stays hidden after the load as well; the caller's `loaded` has to switch it on again.
    picture->gameObject().SetActive(false);
    // The load may end after the dialog was destroyed, hence a weak handle instead of a plain
    // this.
    platform::Weak<SelfAdDialog> self = this;
    TorvelGame::Utils::SetTexture(picture, adUnit ? adUnit->texture : "", [self, loaded = std::move(loaded)] {
        SelfAdDialog* alive = self.get();
        if (!alive) return;
        // The frame's colour would tint the picture.
        if (alive->picture->sprite()) alive->picture->SetColor(platform::Color::White());
        alive->Fit();
        if (loaded) loaded();
    });
}

void SelfAdDialog::Fit() {
    if (!picture) return;
    const platform::Vec2 room = Layout(gameObject().RectSize());
    platform::Vec2 size = room;
    if (const platform::SpritePtr& sprite = picture->sprite(); sprite && sprite->region.w > 0 && sprite->region.h > 0) {
        // The smaller ratio keeps both sides inside the room: a 1280x1000 picture in a 640x1000
        // room gets min(0.5, 1) = 0.5 and becomes 640x500.
        const float scale = std::min(room.x / sprite->region.w, room.y / sprite->region.h);
        size = {sprite->region.w * scale, sprite->region.h * scale};
    }
    picture->gameObject().SetSize(size);
}

void SelfAdDialog::OpenStore() const {
    if (adUnit) platform::Runtime::Current().urlOpener().Open(adUnit->url);
}

}  // namespace TorvelSDK
