/*
 * Builds the ad views as game objects, each under a canvas of its own laid out for the current
 * orientation, and returns the root to the caller. A banner starts inactive and waits for its
 * caller, while a full-screen ad and the consent form are up as soon as they are built. Taps go
 * from the buttons into the caller's callbacks, and a video also runs a countdown routine that
 * reports the end of the wait. The view may be destroyed while the close handler or the countdown
 * still refers to it, so both hold it weakly and check it first.
 */
#include "platform/phone/AdOverlay.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlainControls.h"
#include "platform/ui/Text.h"

namespace platform::phone {
namespace {

// Above every canvas of the game and its dialogs.
constexpr int kOverlaySortingOrder = 1000;
constexpr float kShortSide = 720, kLongSide = 1280;

// The renderer's output decides when there is one, and the device's screen size stands in without
// it. The comparison is strict, so a square output counts as upright.
bool ScreenIsLandscape() {
    Runtime& runtime = Runtime::Current();
    if (const Renderer* renderer = runtime.renderer()) {
        Vec2 size = renderer->OutputSize();
        return size.x > size.y;
    }
    return runtime.device().screenWidth() > runtime.device().screenHeight();
}

// The reference size is 1280 by 720 in landscape and 720 by 1280 upright, and the sizes and
// offsets in the views below are in these units. Orientation is read once, when the view is built.
GameObject* CreateOverlayCanvas(const std::string& name) {
    const Vec2 size = ScreenIsLandscape() ? Vec2{kLongSide, kShortSide} : Vec2{kShortSide, kLongSide};
    GameObject* root = GameObject::CreateRect(name, nullptr, size);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution(size);
    canvas->SetSortingOrder(kOverlaySortingOrder);
    return root;
}

// The parameters are taken by value because the routine goes on after the call that made it has
// returned; references could dangle after the first wait.
Routine CountDown(Text* countdown, Weak<GameObject> view, double seconds, std::function<void()> watched) {
    // Rounding up gives a part of a second a full step: 4.2 seconds shows 5, 4, 3, 2, 1 and ends
    // after five waits. Zero or less skips the loop, so the reward comes without a wait.
    for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
        if (view.get()) countdown->SetText(Format("Reward in {0} s", left));
        co_await WaitSeconds{1};
    }
    // The label is part of the view, so the view is tested before the raw `countdown` pointer is
    // used. A video closed early ends here without calling `watched`.
    if (!view.get()) co_return;
    countdown->SetText("Reward earned");
    if (watched) watched();
}

}  // namespace

GameObject* AdOverlay::CreateBanner(const std::string& name, const AdCreative& creative, bool top, float height) {
    GameObject* root = CreateOverlayCanvas(name);
    GameObject* strip = GameObject::CreateRect("AdBanner", root, {0, height});
    // The vertical values are 1 for the top edge and 0 for the bottom, which pins the strip to
    // that edge; the horizontal ones run from 0 to 1, so it spans the whole width.
    strip->SetRect({{0, height}, {0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f}, {0.5f, top ? 1.f : 0.f}});
    strip->AddComponent<Image>()->SetColor(creative.color);
    PlainControls::AddLabel(strip, "AdTitle", creative.title, {560, height - 16}, {-40, 0}, 30);
    PlainControls::AddLabel(strip, "AdBadge", "Ad · " + creative.network, {150, height - 30}, {275, 0}, 20);
    root->SetActive(false);
    return root;
}

GameObject* AdOverlay::ShowFullScreen(const std::string& name, const AdCreative& creative, bool video,
                                      FullScreenCallbacks callbacks) {
    GameObject* root = CreateOverlayCanvas(name);
    const Rect area = root->LocalRect();
    const Vec2 size{area.w, area.h};
    GameObject* backdrop = PlainControls::AddBackdrop(root, "AdBody", creative.color);
    if (callbacks.clicked) backdrop->AddComponent<Button>()->onClick().Add(callbacks.clicked);
    // Offsets count from the centre: upright, the badge sits at 1280 / 2 - 140 = 500, in landscape
    // at 720 / 2 - 140 = 220.
    PlainControls::AddLabel(backdrop, "AdBadge", (video ? "Rewarded video · " : "Interstitial · ") + creative.network,
                            {600, 50}, {0, size.y / 2 - 140}, 30);
    PlainControls::AddLabel(backdrop, "AdTitle", creative.title, {620, 160}, {0, 60}, 56)->SetBold(true);
    Weak<GameObject> view = root;
    Button* close = PlainControls::AddButton(root, "AdClose", "Close", {180, 76}, {size.x / 2 - 110, size.y / 2 - 60},
                                             Color::Rgb8(30, 30, 30).WithAlpha(0.85f), 30);
    // The handler keeps its own copy of `closed`, since `callbacks` ends with this function. The
    // view is destroyed before `closed` is called.
    close->onClick().Add([view, closed = callbacks.closed] {
        if (GameObject* shown = view.get()) GameObject::Destroy(shown);
        if (closed) closed();
    });
    if (video) {
        Text* countdown = PlainControls::AddLabel(backdrop, "AdCountdown", "", {500, 60}, {0, -120}, 36);
        // The close button works from the start, so a player can leave before the countdown ends;
        // the routine's check of `view` then withholds `watched`.
        Runtime::Current().routines().Start(CountDown(countdown, view, creative.seconds, callbacks.watched), root);
    }
    return root;
}

// None of the three buttons gets a handler here, so taking the form down through the returned root
// is also the caller's part.
GameObject* AdOverlay::ShowConsentForm() {
    GameObject* root = CreateOverlayCanvas("ConsentForm");
    PlainControls::AddBackdrop(root, "ConsentShade", Color::Black().WithAlpha(0.6f));
    GameObject* panel = PlainControls::AddPanel(root, "ConsentPanel", {620, 640}, Color::Rgb8(250, 250, 246));
    Text* title =
        PlainControls::AddLabel(panel, "ConsentTitle", "This app asks for your consent", {480, 70}, {-20, 250}, 36);
    title->SetBold(true);
    title->SetColor(Color::Rgb8(30, 30, 30));
    Text* body =
        PlainControls::AddLabel(panel, "ConsentText",
                                "Personal data such as your device's identifiers may be used to show you ads that suit "
                                "you, and to measure them. You can change your choice at any time.",
                                {540, 260}, {0, 60}, 28);
    body->SetWrap(true);
    body->SetColor(Color::Rgb8(60, 60, 60));
    PlainControls::AddButton(panel, "ConsentAgree", "Consent", {250, 84}, {-140, -210}, Color::Rgb8(26, 115, 232), 30);
    PlainControls::AddButton(panel, "ConsentRefuse", "Do not consent", {250, 84}, {140, -210},
                             Color::Rgb8(110, 110, 110), 30);
    PlainControls::AddButton(panel, "ConsentClose", "X", {64, 64}, {268, 288}, Color::Rgb8(160, 160, 160), 30);
    return root;
}

}  // namespace platform::phone
