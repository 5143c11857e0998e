#include "app/DeferredSprite.h"

#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace TorvelGame {

void DeferredSprite::OnEnable() {
    auto* image = gameObject().GetComponent<platform::Image>();
    if (image && !image->sprite()) image->SetSprite(platform::Runtime::Current().resources().LoadSprite(resource));
}

}  // namespace TorvelGame
