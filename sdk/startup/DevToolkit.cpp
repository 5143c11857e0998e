/*
 * Builds the developer panel from plain controls and ties it to the stored ad test switches.
 * Create lays out the rows, the text box and the buttons, then adds the component, whose Awake
 * finds those controls by name, wires the buttons and fills in the stored values. Commit writes to
 * the same preference keys that AdInit reads during its start, so the two share no live state.
 */
#include "sdk/startup/DevToolkit.h"

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PlainControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/dialogs/SdkDialogs.h"
#include "sdk/startup/AdInit.h"
#include "sdk/startup/AdLogicManager.h"
#include "services/PlayerPrefsHelper.h"

namespace TorvelSDK {
namespace {

using platform::Color;
using platform::GameObject;
using platform::PlainControls;
using platform::Vec2;
using platform::Vec3;
using TorvelGame::PlayerPrefsHelper;

constexpr Vec2 kPanel{620, 640};
constexpr Vec2 kRow{540, 80};
// A consent library's test device id is 32 hexadecimal digits; room for other forms.
constexpr size_t kHashLimit = 64;

// A check box and its label on one row; the whole row takes the click.
platform::Toggle* AddSwitch(GameObject* panel, const char* name, const char* label, float y) {
    GameObject* row = GameObject::CreateRect(name, panel, kRow);
    row->SetLocalPosition({0, y, 0});
    // The image is invisible, but it gives the row a surface to receive clicks. The box and the
    // check mark give up their raycast targets so that they don't catch the tap meant for the row.
    row->AddComponent<platform::Image>()->SetColor(Color::Black().WithAlpha(0));
    GameObject* box = PlainControls::AddPanel(row, "Box", {60, 60}, Color::Rgb8(200, 200, 200));
    // Puts the 60-wide box flush with the row's left edge: -540 / 2 + 30 is -240, so it spans -270
    // to -210.
    box->SetLocalPosition({-kRow.x / 2 + 30, 0, 0});
    box->GetComponent<platform::Image>()->SetRaycastTarget(false);
    GameObject* check = PlainControls::AddPanel(box, "Check", {40, 40}, SdkDialogs::ACCEPT);
    check->GetComponent<platform::Image>()->SetRaycastTarget(false);
    // The label is 450 wide around x = 45, from -180 to 270: it starts 30 after the box and ends
    // at the row's right edge.
    platform::Text* text = PlainControls::AddLabel(row, "Label", label, {kRow.x - 90, kRow.y - 20}, {45, 0}, 30);
    text->SetColor(SdkDialogs::INK);
    text->SetAlignment(platform::TextAlign::MiddleLeft);
    auto* toggle = row->AddComponent<platform::Toggle>();
    // The toggle shows its state through the check mark, so the box stays visible when it is off.
    toggle->SetGraphic(check->GetComponent<platform::Image>());
    return toggle;
}

// The text component is inset within the box, 516 by 64 in a row of 540 by 80, and the field draws
// what is typed into it.
platform::InputField* AddTextBox(GameObject* panel, const char* name, const char* placeholder, float y) {
    GameObject* box = PlainControls::AddPanel(panel, name, kRow, Color::White());
    box->SetLocalPosition({0, y, 0});
    platform::Text* shown = PlainControls::AddLabel(box, "Text", "", {kRow.x - 24, kRow.y - 16}, {}, 28);
    shown->SetColor(SdkDialogs::INK);
    auto* field = box->AddComponent<platform::InputField>();
    field->SetCharacterLimit(kHashLimit);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(shown);
    return field;
}

}  // namespace

DevToolkit* DevToolkit::Create(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("DevToolkit", parent);
    GameObject* panel = SdkDialogs::Panel(screen, kPanel);
    PlainControls::AddLabel(panel, "Title", "Developer toolkit", {540, 70}, {0, 250}, 38)->SetColor(SdkDialogs::INK);
    // Rows are placed by their centres: at 160 and 70, with a height of 80, they leave a gap of
    // 10.
    AddSwitch(panel, "TestAdToggle", "Test ad units (testAd)", 160);
    AddSwitch(panel, "TestAdmobBiddingToggle", "AdMob bidding test (testAdmobBidding)", 70);
    PlainControls::AddLabel(panel, "HashLabel", "Test device hash (testDeviceHash)", {540, 50}, {0, -15}, 28)
        ->SetColor(SdkDialogs::INK);
    AddTextBox(panel, "TestDeviceHashField", "Tap to type the hash", -80);
    PlainControls::AddButton(panel, "ClearButton", "Clear and quit", {250, 84}, {-140, -230}, Color::Rgb8(190, 60, 50),
                             SdkDialogs::BUTTON_FONT_SIZE);
    PlainControls::AddButton(panel, "CommitButton", "Commit", {250, 84}, {140, -230}, SdkDialogs::ACCEPT,
                             SdkDialogs::BUTTON_FONT_SIZE);
    // Added last, because Awake needs the controls above to exist.
    return screen->AddComponent<DevToolkit>();
}

void DevToolkit::Awake() {
    // The names searched for must match those given in Create; renaming a control means changing
    // both places.
    GameObject& root = gameObject();
    testAd_ = root.FindDeep("TestAdToggle")->GetComponent<platform::Toggle>();
    testAdmobBidding_ = root.FindDeep("TestAdmobBiddingToggle")->GetComponent<platform::Toggle>();
    testDeviceHash_ = root.FindDeep("TestDeviceHashField")->GetComponent<platform::InputField>();
    root.FindDeep("CommitButton")->GetComponent<platform::Button>()->onClick().Add([this] { Commit(); });
    root.FindDeep("ClearButton")->GetComponent<platform::Button>()->onClick().Add([this] { Clear(); });

    // The stored state is shown without raising the toggles' change notification, since nothing
    // has been switched by the user yet.
    testAd_->SetIsOnWithoutNotify(PlayerPrefsHelper::GetInt(AdInit::TEST_AD) == 1);
    testAdmobBidding_->SetIsOnWithoutNotify(PlayerPrefsHelper::GetInt(AdInit::TEST_ADMOB_BIDDING) == 1);
    testDeviceHash_->SetText(PlayerPrefsHelper::GetString(AdInit::TEST_DEVICE_HASH));
}

void DevToolkit::Commit() {
    PlayerPrefsHelper::SetInt(AdInit::TEST_AD, testAd_->isOn() ? 1 : 0);
    PlayerPrefsHelper::SetInt(AdInit::TEST_ADMOB_BIDDING, testAdmobBidding_->isOn() ? 1 : 0);
    // An empty box leaves the earlier hash stored, so emptying it and committing does not erase
    // it.
    if (!testDeviceHash_->text().empty())
        PlayerPrefsHelper::SetString(AdInit::TEST_DEVICE_HASH, testDeviceHash_->text());
    // One save follows the separate writes, before the panel is hidden.
    PlayerPrefsHelper::Save();
    gameObject().SetActive(false);
}

// The stored switches and the hash are left alone; unsaved edits in the panel are dropped. The app
// quits even when there is no AdLogicManager to reset.
void DevToolkit::Clear() {
    if (AdLogicManager* logic = AdLogicManager::Instance()) logic->ResetCMP();
    platform::Runtime::Current().Quit();
}

}  // namespace TorvelSDK
