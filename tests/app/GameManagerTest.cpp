/*
 * Runs the game manager with a real table, dialog manager and controller, and checks how messages,
 * keys, focus changes and wins reach the game, the save and the stored counters. Most tests post
 * the new-game message and step enough frames for the deal to finish, then act and look at the
 * shared registry, the preferences or the recorded analytics. The fixture builds the scene in the
 * order the manager needs: background and table first, then the dialogs, then the manager itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/FullScreenSprite.h"
#include "app/GameManager.h"
#include "app/ThemeOrientation.h"
#include "app/UIDialog.h"
#include "app/UIGameBgItem.h"
#include "app/UIManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "player/PlayerManager.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/support/CanvasTest.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace TorvelGame {
namespace {

// Adds nothing to the base dialog; the tests look only at whether it is open.
class PlainDialog : public dog::UIDialog {};

// The game scene without its screens: a table, the dialog manager with one dialog, and the controller.
class GameManagerTest : public testsupport::CanvasTest {
protected:
    // The log filter is global and outlives the fixture, so its value is taken before anything
    // else runs and put back in the destructor.
    GameManagerTest() : filter(platform::GetLogFilter()) {
        // Installed before the manager exists, so that events sent during its start are recorded
        // too.
        analytics = testsupport::RecordingAnalytics::Install();
        placeholder = platform::GameObject::CreateRect("GameBg", &canvas->gameObject(), {720, 1280});
        placeholder->SetTag(UIGameBgItem::TAG);
        table = GameController::CreateTable(&canvas->gameObject(), {720, 1280});
        daily =
            platform::GameObject::CreateRect("UIDaily", &canvas->gameObject(), {100, 100})->AddComponent<PlainDialog>();
        startBox = platform::GameObject::CreateRect("UIStartGameBox", &canvas->gameObject(), {100, 100})
                       ->AddComponent<PlainDialog>();
        platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->SetDialogs({daily, startBox});
        manager = platform::GameObject::Create("GameManager")
                      ->AddComponent<GameManager>(GameManager::SceneParts{table, {canvas}, nullptr, nullptr});
        // Lets the new components start; by the end of these frames the background made above has
        // been replaced.
        Frames(3);
    }
    ~GameManagerTest() override { platform::SetLogFilter(filter); }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime().Step();
    }
    static void Post(const char* message) { EventManager::Instance().PostMessage(message); }
    static GameScore& Score() { return *ShareData::registry().gameScore; }
    // Taps the stock and lets the dealt row land.
    void DealFromStock() {
        // The last stack is a stock pile. Its top card is used without a check, so the pile must
        // not be empty when this is called.
        Stack* stock = ShareData::registry().stacks.back();
        Tap(Tools::RectTransformToScreenSpace(stock->GetTopCard()->gameObject()).Center());
        Frames(120);
    }

    // The background shown under the table.
    static platform::GameObject& ThemeItem() { return *platform::CurrentScene().FindWithTag(UIGameBgItem::TAG); }
    // Looked up afresh on each call, because a theme change destroys the background and creates
    // another.
    static ThemeOrientation& ThemeVersions() { return *ThemeItem().GetComponent<ThemeOrientation>(); }

    platform::LogLevel filter;
    std::shared_ptr<std::vector<std::string>> analytics;
    // Weak, so that a test can see that the object has been destroyed; a plain pointer would
    // dangle.
    platform::Weak<platform::GameObject> placeholder;
    GameController* table;
    PlainDialog* daily;
    PlainDialog* startBox;
    GameManager* manager;
};

// Starting the scene deals nothing: the state remains UnStart until the message arrives. The mode
// is Medium without any setting made here.
TEST_F(GameManagerTest, AFirstPlayWaitsForTheNewGameMessageThenDealsTheStoredMode) {
    EXPECT_EQ(table->GetGameState(), GameState::UnStart);
    EXPECT_EQ(manager->GetGameSelected(), GameSelected::Medium);
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    EXPECT_EQ(table->GetGameState(), GameState::Started);
    EXPECT_EQ(ShareData::registry().gameLogic->GetLevelCode(), GameLogic::GUIDE_LEVEL) << "the built-in first deal";
}

// The step count goes up for an undo as well: the stock deal makes it 1 and taking that back makes
// it 2, while the cards return to where they were.
TEST_F(GameManagerTest, UndoOnlyTakesBackARecordedMoveAndChargesIt) {
    Post(MsgType::UI_Menu_Undo);
    EXPECT_EQ(Score().GetStep(), 0) << "nothing to undo before the deal";
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    Post(MsgType::UI_Menu_Undo);
    EXPECT_EQ(Score().GetStep(), 0) << "the deal itself is not undone";

    // The pile's saved contents before the deal, compared after the undo to show that the same
    // cards came back in the same order.
    const std::vector<int> stockBefore = ShareData::registry().stacks.back()->GetSaveData();
    DealFromStock();
    EXPECT_EQ(Score().GetStep(), 1);
    Post(MsgType::UI_Menu_Undo);
    Frames(120);
    EXPECT_EQ(Score().GetStep(), 2);
    EXPECT_EQ(ShareData::registry().stacks.back()->GetSaveData(), stockBefore);
}

// Only a game in play is saved, so these tests make one move first.
TEST_F(GameManagerTest, BackClosesTheTopDialogFirstAndOtherwiseSavesTheGame) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    DealFromStock();
    // The start box is opened before UIDaily, and each Escape closes one dialog. The third finds
    // none open and saves instead.
    UIManager::Instance()->Show("UIStartGameBox");
    UIManager::Instance()->Show("UIDaily");
    runtime().input().InjectKey("Escape");
    EXPECT_FALSE(daily->IsActive());
    EXPECT_TRUE(startBox->IsActive()) << "the listed dialogs close before the start-game box";
    runtime().input().InjectKey("Escape");
    EXPECT_FALSE(startBox->IsActive());
    // A move has been made, so the game could be saved by now; the missing save shows that the two
    // key presses went to the dialogs alone.
    EXPECT_FALSE(GameSaveHelper::LoadGame()) << "closing a dialog saves nothing";

    runtime().input().InjectKey("Escape");
    EXPECT_TRUE(GameSaveHelper::LoadGame());
}

TEST_F(GameManagerTest, LosingFocusSavesTheGame) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    DealFromStock();
    // Nothing else in this test asks for a save, so the one found next comes from the loss of
    // focus.
    runtime().input().InjectFocus(false);
    EXPECT_TRUE(GameSaveHelper::LoadGame());
}

TEST_F(GameManagerTest, TheFirstAndThirdWinsAreAttributedButNotTheSecond) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    auto attributed = [&](const char* times) {
        // The space after the number keeps "1" from also matching a name that ends in "10".
        return Contains(HasSubstr(std::string("attribution af_game_success_") + times + " "));
    };
    // The win is reported directly, without playing a game to its end, so each call stands for one
    // more win.
    manager->GameWin();
    EXPECT_THAT(*analytics, attributed("1"));
    manager->GameWin();
    EXPECT_THAT(*analytics, Not(attributed("2")));
    manager->GameWin();
    EXPECT_THAT(*analytics, attributed("3"));
    // The second win is missing from the attributions but was still counted.
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::Wining_Code), 3);
}

TEST_F(GameManagerTest, AWinCountAtItsLimitStaysThere) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    // One more win would overflow an int, which is undefined for signed values, so the count has
    // to stop at INT_MAX.
    runtime().prefs().SetInt(PrefsKey::Wining_Code, INT_MAX);
    manager->GameWin();
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::Wining_Code), INT_MAX);
}

// The setting and the running game are separate: the choice is stored at once, but the manager and
// the current game change only when the next new game is dealt.
TEST_F(GameManagerTest, AModePickedInTheSettingsTakesEffectAtTheNextNewGame) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    SettingManager::Instance().SetGameSelected(GameSelected::Simple);
    EXPECT_EQ(manager->GetGameSelected(), GameSelected::Medium) << "the running game is left alone";
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    EXPECT_EQ(manager->GetGameSelected(), GameSelected::Simple);
    EXPECT_EQ(ShareData::registry().currentGame->Kind(), GameKind::Zandor);
    EXPECT_EQ(GameManager::GetPlaySelected(), GameSelected::Simple);
}

TEST_F(GameManagerTest, AStockDealThatCompletesTheLastSixRunsWinsTheGameOnce) {
    SettingManager::Instance().SetGameSelected(GameSelected::Simple);
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    // Two runs home already, six columns of King to Nine, and the six Eights in the stock's last pile.
    constexpr int kLastStockPile = 14;
    // Hides the fixture's member of the same name: inside this test, table is the registry and not
    // the controller.
    const ShareData::Registry& table = ShareData::registry();
    // Takes the dealt cards off every stack first, so that none is in two places once they are
    // added again below.
    for (Stack* stack : table.stacks) stack->Reset();
    for (int run = 0; run < 8; ++run)
        for (int rank = 13; rank >= 8; --rank) {
            // Six cards to a run with rank 8 first, as Zandor numbers them: run 2, rank 13 is card
            // 17.
            Card* card = table.cards[run * 6 + rank - 8];
            // Runs 0 and 1 go to foundations 6 and 7, runs 2 to 7 to columns 0 to 5, and their
            // Eights to the stock pile. The ranks count down, so each column ends with its Nine on
            // top, ready for an Eight.
            const int pile = run < 2 ? 6 + run : rank > 8 ? run - 2 : kLastStockPile;
            card->gameObject().SetActive(true);
            table.stacks[pile]->AddCard(card);
            // Everything is face up except the stock pile.
            card->Flip(pile != kLastStockPile, false);
        }
    for (Stack* stack : table.stacks) stack->UpdateSpacing(true);
    int announced = 0;
    // Added only now, so moves made during the first deal are not counted. The handler refers to a
    // local variable and must not be called after the test body ends.
    EventManager::Instance().AddListener(MsgType::Game_Card_Move,
                                         platform::MessageHandler(this, [&](const platform::Message&) { ++announced; }));

    Tap(Tools::RectTransformToScreenSpace(table.stacks[kLastStockPile]->GetTopCard()->gameObject()).Center());
    Frames(240);
    // One announcement for the dealt row and one for each of the six columns it completes: 1 + 6 =
    // 7.
    EXPECT_EQ(announced, 7) << "the deal, then each run as it lands";
    EXPECT_TRUE(table.gameLogic->IsWin());
    // All six runs finish from a single tap, yet the win must be counted once and not once per
    // run.
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::Wining_Code), 1);
    EXPECT_EQ(PlayerManager::Instance().GetSuitStatisticsWin(ShareData::DIFFICULTY_10), 1);
}

// Theme 1 dresses a fresh table in felt with back 1 and plain court cards; theme 2 in ocean with back 3
// and court pictures (assets/resources/Theme/theme.json).
TEST_F(GameManagerTest, TheThemeInUseDressesTheTableAndAThemeChangeSwapsBackgroundAndCards) {
    Post(MsgType::UI_Menu_NewGame);
    Frames(120);
    // Finding exactly one tagged background also proves that the previous one is gone. Court
    // pictures are expected only for ranks above 10, so an 8, 9 or 10 must show none in either
    // theme.
    auto expectTheme = [&](const char* background, const char* back, bool courtPictures) {
        EXPECT_EQ(platform::CurrentScene().FindAllWithTag(UIGameBgItem::TAG).size(), 1u);
        EXPECT_EQ(ThemeItem().name(), background);
        EXPECT_EQ(ThemeItem().parent(), &canvas->gameObject());
        EXPECT_LT(ThemeItem().GetSiblingIndex(), table->gameObject().GetSiblingIndex()) << "drawn behind the table";
        for (const Card* card : ShareData::registry().cards) {
            // The next line dereferences the sprite. A failed ASSERT leaves only this lambda, and
            // the test itself goes on.
            ASSERT_TRUE(card->backPicture().sprite()) << card->ToString();
            EXPECT_EQ(card->backPicture().sprite()->name, back) << card->ToString();
            EXPECT_EQ(card->IsPatternShown(), courtPictures && card->Rank > 10) << card->ToString();
        }
    };
    EXPECT_FALSE(placeholder) << "the scene's stand-in is replaced at start";
    expectTheme("GameBg_Felt", "card_back_1", false);
    platform::Weak<platform::GameObject> felt = &ThemeItem();

    // Choosing the theme only changes the player's list; the message after it is what makes the
    // table change.
    PlayerManager::Instance().GetThemeList().Selected(2);
    Post(MsgType::UI_Theme);
    Frames(1);
    // The old background is destroyed, not just hidden, so the weak handle is now empty.
    EXPECT_FALSE(felt);
    expectTheme("GameBg_Ocean", "card_back_3", true);
}

TEST_F(GameManagerTest, TheBackgroundShowsTheVersionOfTheLayoutCoveringTheScreenUnstretched) {
    EXPECT_TRUE(ThemeVersions().portraitGo->activeSelf());
    EXPECT_FALSE(ThemeVersions().landscapeGo->activeSelf());

    // The message carries the orientation as a plain int, hence the cast.
    EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed,
                                             static_cast<int>(MyOrientation::Landscape));
    Frames(3);
    // An ASSERT, since the checks after it mean nothing unless the layout has turned.
    ASSERT_TRUE(manager->IsLandscape());
    EXPECT_EQ(runtime().renderer()->OutputSize(), (platform::Vec2{1280, 720})) << "the surface took the other shape";
    EXPECT_FALSE(ThemeVersions().portraitGo->activeSelf());
    EXPECT_TRUE(ThemeVersions().landscapeGo->activeSelf());
    // The landscape picture is drawn for that 16:9 screen.
    EXPECT_EQ(ThemeVersions().landscapeGo->localScale(), (platform::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace TorvelGame
