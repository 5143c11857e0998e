/*
 * Builds the object tree that the award badges share, and shows or hides it. The static builder
 * makes a burst, an empty award holder and a caption under one root, and gives the root an
 * Animator whose clip addresses these children by name. Pictures are put into the holder
 * afterwards, so the clip scales them along with it. Playing goes through `ani`, which the builder
 * does not fill in, so it has to be set before `PlayFromStart` is called.
 */
#include "screens/UIAwardBadge.h"

#include "platform/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {
namespace {

constexpr float kCaptionHeight = 56;

}  // namespace

platform::GameObject* UIAwardBadge::CreateObject(platform::GameObject* parent, const char* name, const char* clip,
                                                 platform::Vec2 awardSize, const char* captionKey) {
    using platform::AnimatedProperty;
    using platform::Ease;
    using platform::Vec3;
    platform::GameObject* root = platform::GameObject::CreateRect(name, parent, {SIZE, SIZE});

    platform::GameObject* burst = platform::GameObject::CreateRect("Burst", root, {SIZE, SIZE});
    auto* light = burst->AddComponent<platform::Image>();
    light->SetSprite(ResManager::LoadUISprite("burst"));
    light->SetRaycastTarget(false);

    platform::GameObject* award = platform::GameObject::CreateRect("Award", root, awardSize);
    // The caption takes the lowest 56 of the 360 units, so the middle of the space left above it
    // is 28 above the centre.
    award->SetLocalPosition({0, kCaptionHeight / 2});

    // White text on a dark plate: the badge lies over the light calendar and its buttons.
    platform::GameObject* caption = platform::GameObject::CreateRect("Caption", root, {SIZE + 120, kCaptionHeight});
    caption->SetLocalPosition({0, -SIZE / 2 + kCaptionHeight / 2});
    caption->AddComponent<platform::CanvasGroup>();
    auto* plate = caption->AddComponent<platform::Image>();
    plate->SetSprite(ResManager::LoadUISprite("toast_bg"));
    plate->SetSliceBorder(kCaptionHeight / 2);
    plate->SetRaycastTarget(false);
    // The text is 56 narrower than the plate, 424 against 480, which keeps it 28 clear of either
    // end.
    platform::GameObject* line =
        platform::GameObject::CreateRect("Text", caption, {SIZE + 120 - kCaptionHeight, kCaptionHeight});
    auto* text = line->AddComponent<platform::Text>();
    text->SetFontSize(34);
    text->SetBold(true);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*text, captionKey);

    // The track names must match the child names above. The award overshoots to 1.15 at 0.45 s and
    // settles at 0.7 s, while the caption stays invisible until 0.5 s and is full at 0.9 s.
    root->AddComponent<platform::Animator>()->AddClip(
        platform::AnimationClip(clip, 1.0)
            .Track("Award", AnimatedProperty::Scale,
                   {{0, Vec3{0, 0, 1}, Ease::OutBack},
                    {0.45, Vec3{1.15f, 1.15f, 1}, Ease::InOutSine},
                    {0.7, Vec3{1, 1, 1}}})
            .Track("Burst", AnimatedProperty::Alpha, {{0, 0.f, Ease::OutCubic}, {0.5, 1.f}})
            .Track("Burst", AnimatedProperty::Scale, {{0, Vec3{0.4f, 0.4f, 1}, Ease::OutCubic}, {0.6, Vec3{1, 1, 1}}})
            .Track("Burst", AnimatedProperty::RotationZ, {{0, 0.f, Ease::OutCubic}, {1.0, 30.f}})
            .Track("Caption", AnimatedProperty::Alpha, {{0, 0.f}, {0.5, 0.f, Ease::OutCubic}, {0.9, 1.f}}));
    return root;
}

platform::Image* UIAwardBadge::AddAward(platform::GameObject* badge, const char* sprite) {
    // Pictures added one after another lie on top of each other, as they all take the holder's
    // size and place.
    platform::GameObject* holder = badge->Find("Award");
    platform::GameObject* picture = platform::GameObject::CreateRect(sprite, holder, holder->RectSize());
    auto* image = picture->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadUISprite(sprite));
    image->SetRaycastTarget(false);
    return image;
}

void UIAwardBadge::PlayFromStart(const char* clip) {
    gameObject().SetActive(true);
    ani->Play(clip);
}

void UIAwardBadge::Hide() { gameObject().SetActive(false); }

}  // namespace TorvelGame
