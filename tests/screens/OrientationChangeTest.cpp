// The orientation chosen in the options while a game is on the table, in the whole scene: the change runs in its
// order, the table ends laid out as a start in that orientation lays out the same game, whatever was moving, and
// play goes on. A window the player gives the other shape chooses the other orientation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/Math.h"
#include "play/GameLogic.h"
#include "play/GameSaveData.h"
#include "player/MoveRecord.h"
#include "screens/GameScene.h"
#include "screens/UIStatistics.h"
#include "services/EventManager.h"
#include "services/Messenger.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "tests/screens/ProgramTable.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame::testing {
namespace {

// Where every pile and every card lies on the screen.
struct Layout {
    std::vector<platform::Rect> piles, cards;
};

Layout Shown() {
    Layout layout;
    for (const Stack* stack : ShareData::registry().stacks)
        layout.piles.push_back(Tools::RectTransformToScreenSpace(stack->gameObject()));
    for (const Card* card : ShareData::registry().cards)
        layout.cards.push_back(Tools::RectTransformToScreenSpace(card->gameObject()));
    return layout;
}

::testing::AssertionResult SameRects(const char* what, const std::vector<platform::Rect>& seen,
                                     const std::vector<platform::Rect>& expected) {
    constexpr float kSlack = 0.5f;
    for (size_t i = 0; i < seen.size(); ++i) {
        const platform::Rect &a = seen[i], &b = expected.at(i);
        if (std::abs(a.x - b.x) > kSlack || std::abs(a.y - b.y) > kSlack || std::abs(a.w - b.w) > kSlack ||
            std::abs(a.h - b.h) > kSlack)
            return ::testing::AssertionFailure() << what << " " << i << " at (" << a.x << ", " << a.y << ", " << a.w
                                                 << ", " << a.h << "), a start puts it at (" << b.x << ", " << b.y
                                                 << ", " << b.w << ", " << b.h << ")";
    }
    return ::testing::AssertionSuccess();
}

void ExpectLayout(const Layout& seen, const Layout& expected) {
    EXPECT_TRUE(SameRects("pile", seen.piles, expected.piles));
    EXPECT_TRUE(SameRects("card", seen.cards, expected.cards));
}

// Every canvas of the scene, the SDK's over the game's among them, has the orientation's reference shape: the
// window pixels of the table do not show a canvas that kept the other one.
void ExpectCanvasesIn(MyOrientation orientation) {
    const float width = static_cast<float>(ShareData::GetReferenceScreenWidth());
    const float height = static_cast<float>(ShareData::GetReferenceScreenHeight());
    const platform::Vec2 reference =
        orientation == MyOrientation::Landscape ? platform::Vec2{height, width} : platform::Vec2{width, height};
    int canvases = 0;
    for (const auto& root : platform::CurrentScene().roots())
        if (const auto* canvas = root->GetComponent<platform::Canvas>()) {
            ++canvases;
            const platform::Vec2 seen = canvas->referenceResolution();
            EXPECT_EQ(seen, reference) << root->name() << " is " << seen.x << " x " << seen.y;
        }
    EXPECT_GE(canvases, 2) << "the game's canvas and the SDK's";
}

class OrientationChangeTest : public ProgramTable {
protected:
    // As the options screen chooses it: stored, then announced.
    static void Choose(MyOrientation orientation) {
        SettingManager::Instance().SetScreenOrientation(orientation);
        EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed, static_cast<int>(orientation));
    }

    // The game on the table saved and the program started again in that orientation: the layout a start gives it.
    // The program runs on in that orientation.
    Layout StartedIn(MyOrientation orientation) {
        ShareData::registry().gameLogic->Save();
        StartProgram([orientation] { SettingManager::Instance().SetScreenOrientation(orientation); });
        return Shown();
    }

    // The layout routine takes two physics steps, which the table's rest does not wait for.
    void Turn(MyOrientation orientation) {
        Choose(orientation);
        Frames(6);
        Settle();
    }

    void PlayStep(const MoveRecord& step) {
        Play(step);
        Settle();
    }

    // Every card's pile, place and face.
    static std::pair<std::vector<std::vector<int>>, std::vector<int>> Held() {
        const GameSaveData position = Position();
        return {position.stacks, position.cardState};
    }
};

TEST_F(OrientationChangeTest, TheTableEndsAsAStartInTheNewOrientationLaysItOutAndADragStillMovesCards) {
    // The default mode's Spider table, then the short game's, which lays its piles out by formulas of its own.
    for (const auto& [mode, kind] : {std::pair{GameSelected::Medium, GameKind::Spider},
                                     std::pair{GameSelected::Simple, GameKind::Zandor}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        if (mode != SettingManager::Instance().GetGameSelected()) {
            // As the mode picker and the start button choose it.
            SettingManager::Instance().SetGameSelected(mode);
            EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
            Settle();
        }
        ASSERT_EQ(ShareData::registry().currentGame->Kind(), kind);
        const std::vector<MoveRecord> solution = Deal().GetMoveRecords();
        size_t next = 0;
        for (int moves = 0; moves < 3; ++next)
            if (solution.at(next).type == MoveRecord::MoveCard) {
                PlayStep(solution[next]);
                ++moves;
            }
        while (solution.at(next).type != MoveRecord::MoveCard) ++next;
        const Layout landscape = StartedIn(MyOrientation::Landscape);
        const Layout portrait = StartedIn(MyOrientation::Portrait);
        const auto held = Held();

        Turn(MyOrientation::Landscape);
        EXPECT_EQ(Held(), held) << "every card keeps its pile, place and face";
        ExpectLayout(Shown(), landscape);
        ExpectCanvasesIn(MyOrientation::Landscape);

        const Stack& target = *ShareData::registry().stacks[solution[next].toStackId];
        const int before = target.GetSize();
        PlayStep(solution[next]);
        EXPECT_GT(target.GetSize(), before) << "the drag in landscape moved the run";
        Undo();

        Turn(MyOrientation::Portrait);
        EXPECT_EQ(Held(), held);
        ExpectLayout(Shown(), portrait);
        ExpectCanvasesIn(MyOrientation::Portrait);
        PlayStep(solution[next]);
        EXPECT_GT(target.GetSize(), before) << "the drag back in portrait moved the run";
    }
}

TEST_F(OrientationChangeTest, CardsInFlightLandWhereTheNewLayoutPutsThem) {
    // The change and its layout run while the cards are under way.
    const MoveRecord firstMove = [] {
        for (const MoveRecord& step : Deal().GetMoveRecords())
            if (step.type == MoveRecord::MoveCard) return step;
        throw std::runtime_error("the solution moves no card");
    }();
    const std::vector<std::pair<const char*, std::function<void()>>> motions = {
        {"a dropped run", [&] { Play(firstMove); }},
        {"a row dealt from the stock", [&] { TapStock(); }},
    };
    MyOrientation orientation = MyOrientation::Portrait;
    for (const auto& [motion, start] : motions) {
        SCOPED_TRACE(motion);
        orientation = orientation == MyOrientation::Portrait ? MyOrientation::Landscape : MyOrientation::Portrait;
        start();
        Frames(2);
        ASSERT_FALSE(TableIsQuiet());
        Turn(orientation);
        const Layout turned = Shown();
        ExpectLayout(turned, StartedIn(orientation));
    }
}

TEST_F(OrientationChangeTest, TheChangeRunsInItsOrderAndTheOrientationInForceChangesNothing) {
    UIManager::Instance()->Show<UIStatistics>();
    Frames(30);
    std::vector<std::pair<MyOrientation, bool>> broadcasts;  // and whether the table was laid out in landscape
    const int cardWidthInPortrait = Card::width;
    TorvelSDK::Messenger::AddListener(MsgType::UI_LAYOUT_CHANGED,
                                      TorvelSDK::Callback<MyOrientation>(this, [&](MyOrientation orientation) {
                                          broadcasts.emplace_back(orientation, Card::width != cardWidthInPortrait);
                                      }));

    Choose(MyOrientation::Landscape);
    // Once as the message is taken, before anything is laid out; again once the table is laid out anew.
    EXPECT_EQ(broadcasts, (std::vector<std::pair<MyOrientation, bool>>{{MyOrientation::Landscape, false}}));
    Frames(6);
    EXPECT_EQ(broadcasts, (std::vector<std::pair<MyOrientation, bool>>{{MyOrientation::Landscape, false},
                                                                     {MyOrientation::Landscape, true}}));
    const auto* statistics = UIManager::Instance()->GetUIView<UIStatistics>();
    EXPECT_TRUE(statistics->IsActive()) << "an open screen stays open";
    EXPECT_TRUE(statistics->IsLandscape());

    broadcasts.clear();
    const Layout laidOut = Shown();
    Turn(MyOrientation::Landscape);
    EXPECT_EQ(broadcasts, (std::vector<std::pair<MyOrientation, bool>>{{MyOrientation::Landscape, true}}))
        << "no layout for the orientation in force";
    ExpectLayout(Shown(), laidOut);
}

// The whole scene in a window, under SDL's dummy video driver (one display of 1024 x 768, wider than tall).
class WindowShapeTest : public ::testing::Test {
protected:
    WindowShapeTest() {
        platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.headless = false;
        options.openWindow = true;
        options.width = 405;
        options.height = 720;
        runtime = std::make_unique<platform::Runtime>(options);
        // A returning player: the table is dealt at once.
        runtime->prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
        game = GameScene::Build();
        // The piles are laid out on the first frame; the deal may fly on.
        Frames(3);
    }
    ~WindowShapeTest() override {
        runtime.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime->Step();
    }
    // Every pile lies inside the window.
    void ExpectTableInside(platform::Vec2 window) {
        for (const Stack* stack : ShareData::registry().stacks) {
            const platform::Rect pile = Tools::RectTransformToScreenSpace(stack->gameObject());
            EXPECT_TRUE(pile.x >= 0 && pile.y >= 0 && pile.x + pile.w <= window.x && pile.y + pile.h <= window.y)
                << "pile " << stack->Id() << " at (" << pile.x << ", " << pile.y << ") in " << window.x << " x "
                << window.y;
        }
    }

    testsupport::TempDir data;
    std::unique_ptr<platform::Runtime> runtime;
    GameManager* game = nullptr;
};

TEST_F(WindowShapeTest, FullScreenOnAWideDisplayIsLandscapeAndLeavingItTurnsBack) {
    ASSERT_FALSE(game->IsLandscape());
    for (auto [landscape, window] :
         {std::pair{true, platform::Vec2{1024, 768}}, std::pair{false, platform::Vec2{405, 720}}}) {
        runtime->input().InjectKey("F11");
        Frames(6);
        ASSERT_EQ(runtime->renderer()->OutputSize(), window);
        EXPECT_EQ(game->IsLandscape(), landscape);
        EXPECT_EQ(SettingManager::Instance().GetScreenOrientation(), game->GetCurrentMyOrientation())
            << "the choice is stored as the options store it";
        EXPECT_EQ(UIManager::Instance()->IsLandscape(), landscape);
        ExpectTableInside(window);
    }
}

}  // namespace
}  // namespace TorvelGame::testing
