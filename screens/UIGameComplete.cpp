/*
 * Shows the result of a won game and leads on to a new game or to the daily calendar. Create
 * builds a header, a result box and a group of buttons, each with its own animator, and chains
 * them so that the end of one clip starts the next. BeforeShow puts all three at their start,
 * Refresh fills in the figures from the UDGameScore in data and plays the first clip, and the end
 * of the last clip makes the buttons usable. For a daily deal Refresh also prepares
 * currentUDDaily, which the daily button later hands to the calendar screen.
 */
#include "screens/UIGameComplete.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/DialogAnimation.h"
#include "app/GameManager.h"
#include "app/RatePrompt.h"
#include "app/UDGameScore.h"
#include "app/UIManager.h"
#include "app/UIParts.h"
#include "platform/Animator.h"
#include "platform/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameLogic.h"
#include "play/GameScore.h"
#include "player/PlayerManager.h"
#include "screens/UITheme.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/MsgType.h"
#include "services/ResManager.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

using platform::AnimatedProperty;
using platform::Ease;
using platform::GameObject;
using platform::Vec3;

// Init registers the dump under this name and OnDestroy removes it by the same name.
constexpr const char* kDumpMember = "complete";
constexpr platform::Vec2 kPanelSize{600, 560};
constexpr float kFrameBorder = 48;  // the dialog frame's rounded corners, kept round when it is shortened
// Heights from the centre of the body, except kCrownY, which counts from the centre of the header.
// The crown's middle is thus at 215 + 80 = 295 and its top at 295 + 55 = 350, which is 70 above
// the frame's upper edge at 280.
constexpr float kHeaderY = 215, kCrownY = 80, kBoxY = 0, kButtonsY = -205;
constexpr platform::Vec2 kCrownSize{132, 110};
// How far the panel reaches above its centre (the crown) and below it.
constexpr float kReachUp = kHeaderY + kCrownY + kCrownSize.y / 2, kReachDown = kPanelSize.y / 2;
// With a pitch of 60 and a height of 52, neighbouring rows are 8 apart.
constexpr float kRowWidth = 500, kRowHeight = 52, kRowPitch = 60;
const platform::Color kInk = platform::Color::Rgb8(92, 70, 44);
const platform::Color kFigure = platform::Color::Rgb8(24, 96, 58);

// An object faded as a whole by its animator.
GameObject* AddGroup(GameObject* parent, const char* name, platform::Vec2 size, float y) {
    GameObject* group = GameObject::CreateRect(name, parent, size);
    group->SetLocalPosition({0, y});
    group->AddComponent<platform::CanvasGroup>();
    return group;
}

// One line of the result: its label on the left, its figure on the right; gives the figure.
platform::Text* AddResultRow(GameObject* box, const char* name, const char* labelKey, int row) {
    GameObject* line = GameObject::CreateRect(name, box, {kRowWidth, kRowHeight});
    // Row 2 lies at the centre of the box: row 0 is at 120 and row 4 at -120. Another row would
    // need both this middle and the box height in Create changed.
    line->SetLocalPosition({0, kRowPitch * (2 - row)});
    auto* background = line->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetRaycastTarget(false);
    // Label and figure share the width inside the insets: (500 - 48) / 2 = 226 each, centred at
    // -113 and 113, so they meet in the middle without overlapping.
    const float inset = 24, half = (kRowWidth - 2 * inset) / 2;
    platform::Text* label =
        UIParts::AddLabel(line, "Label", {half, kRowHeight - 12}, {-half / 2, 0}, 26, platform::TextAlign::MiddleLeft);
    label->SetColor(kInk);
    I18NManager::Instance().SetLocalizedText(*label, labelKey);
    platform::Text* figure =
        UIParts::AddLabel(line, "Value", {half, kRowHeight - 10}, {half / 2, 0}, 30, platform::TextAlign::MiddleRight);
    figure->SetBold(true);
    figure->SetColor(kFigure);
    return figure;
}

platform::Button* AddButton(GameObject* parent, const char* name, const char* sprite, const char* labelKey) {
    // No position is given, so all three buttons lie at the same place in their group. That works
    // because Refresh leaves one of them active.
    GameObject* object = GameObject::CreateRect(name, parent, {300, 84});
    object->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite(sprite));
    auto* button = object->AddComponent<platform::Button>();
    platform::Text* label = UIParts::AddLabel(object, "Text", {260, 60}, {0, 4}, 32, platform::TextAlign::MiddleCenter);
    label->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*label, labelKey);
    return button;
}

// The crown drops in and bounces while the light and the title ribbon grow behind it.
platform::AnimationClip StartClip() {
    // The track paths are the names of the header's children in Create, and an empty path is the
    // header itself. The crown falls 360 to kCrownY, the height it is built at, and the burst
    // stays at scale zero until 0.3 before it grows.
    return platform::AnimationClip(UIGameComplete::START_CLIP, 0.7)
        .Track("", AnimatedProperty::Alpha, {{0, 0.f}, {0.15, 1.f}})
        .Track("Crown", AnimatedProperty::LocalPosition,
               {{0, Vec3{0, kCrownY + 360}, Ease::OutBounce}, {0.7, Vec3{0, kCrownY}}})
        .Track("Burst", AnimatedProperty::Scale,
               {{0, Vec3{0, 0, 1}}, {0.3, Vec3{0, 0, 1}, Ease::OutBack}, {0.7, Vec3{1, 1, 1}}})
        .Track("Title", AnimatedProperty::Scale, {{0, Vec3{0.5f, 0.5f, 1}, Ease::OutBack}, {0.35, Vec3{1, 1, 1}}});
}

// The result box slides in from the left.
platform::AnimationClip BoxClip() {
    // The box is 500 wide, so at -720 its right edge is at -470, well outside the panel's left
    // edge at -300. It is fully opaque at 0.3, slightly before it comes to rest.
    return platform::AnimationClip(UIGameComplete::BOX_CLIP, 0.4)
        .Track("", AnimatedProperty::LocalPosition, {{0, Vec3{-720, kBoxY}, Ease::OutCubic}, {0.4, Vec3{0, kBoxY}}})
        .Track("", AnimatedProperty::Alpha, {{0, 0.f, Ease::OutCubic}, {0.3, 1.f}});
}

// The buttons fade in and settle.
platform::AnimationClip ButtonsClip() {
    return platform::AnimationClip(UIGameComplete::BUTTONS_CLIP, 0.3)
        .Track("", AnimatedProperty::Alpha, {{0, 0.f, Ease::OutCubic}, {0.3, 1.f}})
        .Track("", AnimatedProperty::Scale, {{0, Vec3{0.85f, 0.85f, 1}, Ease::OutBack}, {0.3, Vec3{1, 1, 1}}});
}

platform::Animator* AddAnimator(GameObject* object, platform::AnimationClip clip) {
    auto* animator = object->AddComponent<platform::Animator>();
    animator->AddClip(std::move(clip));
    return animator;
}

// Puts a clip's first pose and holds it.
void Rewind(platform::Animator* animator, const char* clip) {
    // Play is needed to select the clip, and Stop directly after it keeps time from moving it on.
    animator->Play(clip);
    animator->Stop();
}

int DaysInMonth(std::chrono::year_month month) {
    // The calendar's last day of that month takes leap years into account: February gives 28 in
    // 2023 and 29 in 2024.
    return static_cast<int>(static_cast<unsigned>((month / std::chrono::last).day()));
}

}  // namespace

UIGameComplete* UIGameComplete::Create(GameObject* parent, platform::Vec2 size) {
    GameObject* screen = GameObject::CreateRect("UIGameComplete", parent, size);
    // Covers the table so that it cannot be played behind the result.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(0.6f));
    auto* dialog = screen->AddComponent<UIGameComplete>();

    // The panel is placed and sized by the layout; its body is what the open and close clips grow and shrink.
    dialog->uiPanel = GameObject::CreateRect("Panel", screen, kPanelSize);
    GameObject* body = GameObject::CreateRect("Body", dialog->uiPanel, kPanelSize);
    UIParts::AddPicture(body, "Frame", "panel_dialog", kPanelSize, {0, 0})->SetSliceBorder(kFrameBorder);

    GameObject* header = AddGroup(body, "Header", {kPanelSize.x, 200}, kHeaderY);
    UIParts::AddPicture(header, "Burst", "burst", {320, 320}, {0, kCrownY});
    UIParts::AddPicture(header, "Crown", "crown", kCrownSize, {0, kCrownY});
    GameObject* ribbon = &UIParts::AddPicture(header, "Title", "panel_title", {520, 90}, {0, -10})->gameObject();
    platform::Text* title = UIParts::AddLabel(ribbon, "Text", {400, 56}, {0, 8}, 38, platform::TextAlign::MiddleCenter);
    title->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*title, "complete.title");
    dialog->startAnim = AddAnimator(header, StartClip());

    // The height is five rows of one pitch each, matching the row numbers 0 to 4 given below.
    GameObject* box = AddGroup(body, "Box", {kRowWidth, 5 * kRowPitch}, kBoxY);
    dialog->scoreText = AddResultRow(box, "Score", "menu.score", 0);
    dialog->moveText = AddResultRow(box, "Moves", "menu.moves", 1);
    dialog->timeText = AddResultRow(box, "Time", "menu.time", 2);
    dialog->recordScoreText = AddResultRow(box, "Record", "statistics.bestScore", 3);
    dialog->todayText = AddResultRow(box, "Today", "complete.today", 4);
    dialog->boxAnim = AddAnimator(box, BoxClip());

    GameObject* buttons = AddGroup(body, "Buttons", {kPanelSize.x, 100}, kButtonsY);
    dialog->newGameButton = AddButton(buttons, "NewGameButton", "button_green", "start.newGame");
    dialog->dailyCompleteButton = AddButton(buttons, "DailyCompleteButton", "button_blue", "complete.dailyComplete");
    dialog->nextLevelButton = AddButton(buttons, "NextLevelButton", "button_orange", "complete.nextLevel");
    dialog->buttonsAnim = AddAnimator(buttons, ButtonsClip());
    // Kept because the whole group is locked in BeforeShow and unlocked when the last clip ends.
    dialog->buttonsGroup = buttons->GetComponent<platform::CanvasGroup>();

    // The entrance runs its three parts one after the other.
    dialog->startAnim->onClipEnd().Add([dialog](const std::string&) { dialog->boxAnim->Play(BOX_CLIP); });
    dialog->boxAnim->onClipEnd().Add([dialog](const std::string&) { dialog->buttonsAnim->Play(BUTTONS_CLIP); });
    // The last link of the chain: the buttons are unlocked here and nowhere else, so an entrance
    // that does not reach this point leaves them locked.
    dialog->buttonsAnim->onClipEnd().Add([dialog](const std::string&) {
        dialog->buttonsGroup->SetInteractable(true);
        dialog->OnShowAnimComplete();
    });
    // The path must match the names given above. The clips work on the body, so the scale and
    // position that Layout gives the panel are not overwritten by them.
    DialogAnimation::AddOpenClose(*screen, "Panel/Body");
    return dialog;
}

void UIGameComplete::Init() {
    newGameButton->onClick().Add([this] { OnNewGameClick(); });
    dailyCompleteButton->onClick().Add([this] { OnDailyCompleteClick(); });
    // The dump calls back into this object, so the member must not outlive it; OnDestroy takes it
    // out again.
    platform::StateDump::Current().SetMember(kDumpMember, [this] { return DumpResult(); });
}

void UIGameComplete::OnDestroy() { platform::StateDump::Current().RemoveMember(kDumpMember); }

nlohmann::json UIGameComplete::DumpResult() const {
    nlohmann::json buttons = nlohmann::json::array();
    // Goes by each button's own active flag, so a button counts even while the screen around it is
    // hidden; the open member tells whether the screen is showing.
    for (const platform::Button* button : {newGameButton, dailyCompleteButton, nextLevelButton})
        if (button->gameObject().activeSelf()) buttons.push_back(button->gameObject().name());
    return {{"open", IsActive()},       {"score", scoreText->text()},        {"moves", moveText->text()},
            {"time", timeText->text()}, {"record", recordScoreText->text()}, {"today", todayText->text()},
            {"buttons", buttons}};
}

// All three clips begin at alpha zero, so rewinding them hides header, box and buttons until their
// turn comes. Without this, a second showing would start with the box and buttons still in place
// from the first.
void UIGameComplete::BeforeShow() {
    Rewind(startAnim, START_CLIP);
    Rewind(boxAnim, BOX_CLIP);
    Rewind(buttonsAnim, BUTTONS_CLIP);
    // Until the entrance has ended (and paid out its theme), the screen cannot be left by its buttons.
    buttonsGroup->SetInteractable(false);
}

void UIGameComplete::Layout() {
    if (isLandscape) {
        // The score bar lies on the menu bar at the bottom of a low screen: the panel, crown and all, keeps
        // between it and the top, made smaller when it must be.
        constexpr float kMargin = 8;
        // In landscape the reference width serves as the height of the screen.
        const float screenHeight = static_cast<float>(ShareData::GetReferenceScreenWidth());
        // Heights here count from the centre of the screen, upwards. With a height of 720 and 500
        // between the screen's top and the score bar, barTop is 360 - 500 = -140 and room is 360 +
        // 140 - 16 = 484.
        const float barTop = screenHeight / 2 - (ShareData::GetGameTableHeight(true) - ShareData::TOP_HEIGHT);
        const float room = screenHeight / 2 - barTop - 2 * kMargin;
        // The full reach is 350 + 280 = 630, so a room of 484 gives a scale of about 0.77. The
        // limit of 1 keeps the panel from growing when there is more room than it needs.
        const float scale = std::min(1.0f, room / (kReachUp + kReachDown));
        // Places the scaled lower edge one margin above the bar. In the example the centre comes
        // to about 83 and the crown's top to about 352, one margin below the screen's top at 360;
        // spare room ends up above the crown.
        uiPanel->SetLocalPosition({0, barTop + kMargin + kReachDown * scale});
        uiPanel->SetLocalScale({scale, scale, 1});
    } else {
        uiPanel->SetLocalPosition({0, 130});
        // Undoes the scale that an earlier landscape layout may have left.
        uiPanel->SetLocalScale({1, 1, 1});
    }
    gameObject().SetActive(true);
}

// More than a redraw: each call with a result plays the victory sound, restarts the entrance and,
// for a daily deal, may store the day's score.
void UIGameComplete::Refresh() {
    // The pointer form of any_cast gives null when data is empty or holds another type, and then
    // nothing is changed or played.
    const auto* record = std::any_cast<UDGameScore>(&data);
    if (!record) return;
    scoreText->SetText(std::to_string(record->score));
    moveText->SetText(std::to_string(record->steps));
    timeText->SetText(record->time);
    recordScoreText->SetText(std::to_string(record->record));
    todayText->SetText(std::to_string(record->today));
    SoundManager::Instance().PlaySound(SoundRes::victory);

    // All are switched off first, because the last result may have been of the other type and left
    // its button on.
    for (platform::Button* button : {dailyCompleteButton, newGameButton, nextLevelButton})
        button->gameObject().SetActive(false);
    if (record->type == GameType::Daily) {
        dailyCompleteButton->gameObject().SetActive(true);
        UpdateDaily(*record);
    } else {
        newGameButton->gameObject().SetActive(true);
    }
    // Starting the header is enough, as the box and the buttons follow through the clip-end
    // handlers set in Create.
    startAnim->Play(START_CLIP);
    ShowRatePrompt();
}

// Works out what the calendar should celebrate and records the win. The medal is chosen by the
// number of days solved before this one, so the count has to be read before the score is stored.
void UIGameComplete::UpdateDaily(const UDGameScore& record) {
    currentUDDaily = UDDaily{};
    // Set before the early returns, so the calendar gets the date even when there is nothing to
    // celebrate.
    currentUDDaily.date = record.date;
    // The date comes back from a saved game: one that is no calendar day has no day to mark.
    if (!record.dailyDeal || !record.date.ok()) return;
    // The chrono year converts to int, but month and day convert to unsigned, hence the double
    // casts.
    const int year = static_cast<int>(record.date.year());
    const int month = static_cast<int>(static_cast<unsigned>(record.date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(record.date.day()));
    DataDaily& daily = PlayerManager::Instance().GetDaily();
    // A day solved before earns neither crown nor medal again, and its stored score is left as it
    // was.
    if (daily.Solved(year, month, day)) return;

    const int solved = daily.GetCompleteCount(year, month);
    // Nine days solved before make this the tenth and 19 make it the twentieth. The last medal is
    // for the full month: in one of 30 days, 29 before plus this one.
    if (solved == 9) {
        currentUDDaily.showMedalIndex = 0;
    } else if (solved == 19) {
        currentUDDaily.showMedalIndex = 1;
    } else if (solved + 1 == DaysInMonth(record.date.year() / record.date.month())) {
        currentUDDaily.showMedalIndex = 2;
    }
    // A newly solved day gets one animation, medal or crown. This relies on the index of a fresh
    // UDDaily being negative, as it is left alone when no count matches.
    currentUDDaily.showMedalAnim = currentUDDaily.showMedalIndex >= 0;
    currentUDDaily.showCrownAnim = !currentUDDaily.showMedalAnim;
    daily.SetTodayScore(year, month, day, record.score);
}

// Called when the buttons' clip ends, so the theme is unlocked after the whole entrance and not at
// the moment of the win.
void UIGameComplete::OnShowAnimComplete() { UITheme::UnlockThemeAfterWin(); }

// Both ways out of the screen pass through here first, so the won game's state and score are gone
// before anything else opens. The registry must hold both objects by then.
void UIGameComplete::ResetTable() {
    ShareData::registry().gameLogic->SetGameState(GameState::UnStart);
    ShareData::registry().gameScore->Reset();
}

void UIGameComplete::OnNewGameClick() {
    ResetTable();
    // Posted after the reset, so a handler finds the table in the UnStart state with its score
    // already reset.
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
    Close(true);
}

void UIGameComplete::OnDailyCompleteClick() {
    ResetTable();
    // Hands over what UpdateDaily prepared when the result was shown. Without a UIManager no
    // calendar opens, but the screen still closes.
    if (UIManager* ui = UIManager::Instance()) ui->Show(DAILY_SCREEN, currentUDDaily);
    Close(true);
}

// Runs for each result shown, whatever the game type. It needs both a manager and a prompt, and
// leaves a prompt that is already marked ready as it is.
void UIGameComplete::ShowRatePrompt() {
    GameManager* manager = GameManager::Instance();
    RatePrompt* rate = manager ? manager->UIRate : nullptr;
    if (rate && rate->IsShowRate() && !rate->IsReady()) rate->SetReady();
}

}  // namespace TorvelGame
