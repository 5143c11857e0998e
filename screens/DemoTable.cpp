#include "screens/DemoTable.h"

#include "platform/PointerHandlers.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

constexpr Vec2 kReferenceScreen{720, 1280};
constexpr Vec2 kCardSize{90, 130};
constexpr int kColumns = 8;
constexpr float kColumnStep = 88;
constexpr float kFanStep = 38;
constexpr const char* kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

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

Color SuitColour(int suit) {
    static const Color colours[] = {Color::Rgb8(40, 40, 48), Color::Rgb8(190, 30, 45), Color::Rgb8(30, 90, 170),
                                    Color::Rgb8(30, 130, 60)};
    return colours[suit % 4];
}

void AddCard(GameObject* table, int index) {
    int column = index % kColumns;
    int row = index / kColumns;
    GameObject* card = GameObject::CreateRect(platform::Format("Card_{0}", index), table, kCardSize);
    float left = -kColumnStep * (kColumns - 1) / 2;
    card->SetLocalPosition({left + column * kColumnStep, kReferenceScreen.y / 2 - 220 - row * kFanStep});
    // The card's own image is its edge, so that fanned cards stay apart; the face and band only draw.
    card->AddComponent<platform::Image>()->SetColor(Color::Rgb8(60, 60, 60));
    card->AddComponent<DraggableCard>();
    GameObject* face = GameObject::CreateRect("Face", card, kCardSize - Vec2{4, 4});
    auto* faceImage = face->AddComponent<platform::Image>();
    faceImage->SetRaycastTarget(false);

    GameObject* band = GameObject::CreateRect("Band", card, {kCardSize.x - 8, 30});
    band->SetLocalPosition({0, kCardSize.y / 2 - 19});
    auto* bandImage = band->AddComponent<platform::Image>();
    bandImage->SetColor(SuitColour(column));
    bandImage->SetRaycastTarget(false);

    GameObject* rank = GameObject::CreateRect("Rank", band, band->rect().size);
    auto* text = rank->AddComponent<platform::Text>();
    text->SetText(kRanks[row % 13]);
    text->SetFontSize(22);
    text->SetBold(true);
    text->SetRaycastTarget(false);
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
