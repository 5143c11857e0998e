#include "screens/DemoTable.h"

#include "platform/PointerHandlers.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace TorvelGame {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

constexpr Vec2 kReferenceScreen{720, 1280};
constexpr Vec2 kCardSize{90, 130};
constexpr int kColumns = 8;
constexpr float kColumnStep = 88;
constexpr float kFanStep = 48;
constexpr const char* kAtlas = "Texture/Card";

// Brings the pressed card to the front and keeps it under the pointer while it is dragged.
class DraggableCard : public platform::Component, public platform::IPointerDownHandler, public platform::IDragHandler {
public:
    void OnPointerDown(const platform::PointerEventData&) override { gameObject().SetAsLastSibling(); }
    void OnDrag(const platform::PointerEventData& event) override {
        const auto* canvas = gameObject().GetComponentInParent<platform::Canvas>();
        Vec2 step = canvas->ScreenToWorld(event.position) - canvas->ScreenToWorld(event.position - event.delta);
        gameObject().SetWorldPosition(gameObject().worldPosition() + step);
    }
};

// The atlas draws its signs in white; odd suits are inked dark, even ones red.
Color SuitInk(int suit) { return suit % 2 ? Color::Rgb8(32, 32, 40) : Color::Rgb8(200, 30, 45); }

// A picture of the atlas at its native size, centred at `centre` of its parent's rectangle.
void AddSign(GameObject* card, const std::string& sprite, Vec2 centre, Color ink) {
    GameObject* sign = GameObject::CreateRect(sprite, card, {});
    auto* image = sign->AddComponent<platform::Image>();
    image->SetSprite(platform::Runtime::Current().resources().LoadSprite(kAtlas, sprite));
    image->SetNativeSize();
    image->SetColor(ink);
    image->SetRaycastTarget(false);
    sign->SetLocalPosition(centre);
}

void AddCard(GameObject* table, int index) {
    int column = index % kColumns;
    int rank = index / kColumns + 1;
    int suit = column % 4 + 1;
    GameObject* card = GameObject::CreateRect(platform::Format("Card_{0}", index), table, kCardSize);
    float left = -kColumnStep * (kColumns - 1) / 2;
    card->SetLocalPosition({left + column * kColumnStep, kReferenceScreen.y / 2 - 220 - (rank - 1) * kFanStep});
    card->AddComponent<platform::Image>()->SetSprite(platform::Runtime::Current().resources().LoadSprite(kAtlas, "card_front"));
    card->AddComponent<DraggableCard>();

    // Rank and small suit in the top left corner, where a fanned card still shows them.
    AddSign(card, platform::Format("card_num_s1_{0}", rank), {-30, 49}, SuitInk(suit));
    AddSign(card, platform::Format("card_color_s1_{0}_small", suit), {-30, 27}, SuitInk(suit));
    AddSign(card, platform::Format("card_color_s1_{0}_big", suit), {8, -18}, SuitInk(suit));
}

}  // namespace

DemoTable* DemoTable::Create() {
    GameObject* root = GameObject::CreateRect("DemoCanvas", nullptr, kReferenceScreen);
    root->AddComponent<platform::Canvas>();
    return root->AddComponent<DemoTable>();
}

void DemoTable::Awake() {
    GameObject* background = GameObject::CreateRect("Background", &gameObject(), kReferenceScreen);
    auto* felt = background->AddComponent<platform::Image>();
    felt->SetColor(Color::Rgb8(20, 100, 60));
    felt->SetRaycastTarget(false);
    GameObject* table = GameObject::CreateRect("Table", &gameObject(), kReferenceScreen);
    for (int i = 0; i < kCardCount; ++i) AddCard(table, i);
}

}  // namespace TorvelGame
