/*
 * Plays the real game scene from outside: it finds cards by way of the shared registry, turns them
 * into screen points and injects pointer events there. StartProgram makes a runtime and builds the
 * scene on it, and Settle then steps frames until the table rests, so a test begins on a playable
 * deal. Play and TapStock inject input and run no frames, which lets a caller count frames from
 * that moment or call Settle. A failed check inside a helper ends that helper alone, and the
 * calling test goes on.
 */
#include "tests/screens/ProgramTable.h"

#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "screens/GameScene.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "tests/support/LevelFiles.h"

namespace TorvelGame::testing {

namespace {

const ShareData::Registry& Table() { return ShareData::registry(); }

platform::Vec2 Centre(const platform::GameObject& object) { return Tools::RectTransformToScreenSpace(object).Center(); }

}  // namespace

ProgramTable::ProgramTable(platform::EnginePlatform platform, int framesPerSecond)
    : platform_(platform), framesPerSecond_(framesPerSecond) {
    // A returning player: the table is dealt from the catalogue at once, not by the loading screen.
    runtime().prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
    // Written out now because StartProgram replaces this runtime, and the next one reads the data
    // folder.
    runtime().prefs().Flush();
    StartProgram();
}

void ProgramTable::StartProgram(const std::function<void()>& meanwhile) {
    // Most tests look at no picture, and drawing every frame would cost most of their time.
    platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
    options.render = surface_.has_value();
    if (surface_) {
        options.width = static_cast<int>(surface_->x);
        options.height = static_cast<int>(surface_->y);
    }
    options.platform = platform_;
    options.fixedFps = framesPerSecond_;
    // The old runtime must be gone before the next is made; the assignment alone would construct
    // the new one while the old still held the data folder.
    runtime_.reset();
    runtime_ = std::make_unique<platform::Runtime>(options);
    // Runs when the new runtime exists but the scene does not, so `meanwhile` can change
    // preferences through runtime() before the game reads them.
    if (meanwhile) meanwhile();
    GameScene::Build();
    Settle();
}

void ProgramTable::DrawFromNextStart(int width, int height) {
    surface_ = platform::Vec2{static_cast<float>(width), static_cast<float>(height)};
}

void ProgramTable::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) runtime().Step();
}

bool ProgramTable::TableIsQuiet() const {
    const Game* game = Table().currentGame;
    // Without a game or its logic the answer is "not quiet", so Settle can poll from the first
    // frame of a start.
    if (!game || !Table().gameLogic || Table().gameLogic->GetGameState() == GameState::UnStart) return false;
    if (game->isAutoPlay || game->isMovingCard) return false;
    for (const Card* card : Table().cards)
        if (!card->IsIdel()) return false;
    return true;
}

void ProgramTable::Settle() {
    // The check precedes the step, so a table already at rest costs no frame. At 60 frames a
    // second the limit is about 33 seconds of game time.
    for (int frame = 0; frame < 2000; ++frame) {
        // The loading screen takes every touch while it is up.
        if (TableIsQuiet() && !platform::CurrentScene().FindActive("UILoadingScene")) return;
        runtime().Step();
    }
    FAIL() << "the table did not come to rest";
}

LevelOriginal ProgramTable::Deal() {
    const GameLogic& logic = *Table().gameLogic;
    // ParseList takes a list, so the single entry is put in brackets; at(0) throws if nothing was
    // parsed.
    return LevelOriginal::ParseList(
               "[" + testsupport::LevelFileEntry(SPIDER_LEVEL_DIR, logic.GetDifficulty(), logic.GetLevelCode()) + "]")
        .at(0);
}

// Looks from the last stock pile to the first and taps the top card of the first one that holds
// any: with the last pile empty, the one before it is tapped.
void ProgramTable::TapStock() {
    for (auto id = Table().currentGame->GetMainStackIDs().rbegin(); id != Table().currentGame->GetMainStackIDs().rend();
         ++id)
        if (const Card* top = Table().stacks[*id]->GetTopCard()) {
            runtime().input().InjectPointerDown(Centre(top->gameObject()));
            runtime().input().InjectPointerUp(Centre(top->gameObject()));
            return;
        }
    FAIL() << "the stock is empty";
}

void ProgramTable::TapOn(const platform::GameObject& object) {
    const platform::Vec2 at = Tools::RectTransformToScreenSpace(object).Center();
    runtime().input().InjectPointerDown(at);
    runtime().input().InjectPointerUp(at);
    Frames(30);
}

void ProgramTable::Click(std::string_view name) {
    const platform::GameObject* object = platform::CurrentScene().FindActive(name);
    ASSERT_NE(object, nullptr) << name;
    TapOn(*object);
}

void ProgramTable::Play(const MoveRecord& step) {
    if (step.type == MoveRecord::DealCard) return TapStock();
    const Stack& from = *Table().stacks[step.fromStackId];
    const Stack& to = *Table().stacks[step.toStackId];
    ASSERT_LT(step.fromStackIndex, from.GetSize()) << step.ToString();
    // The run's lowest card, held by the strip the cards above leave visible, comes to lie on the target's top.
    const platform::GameObject& card = from.GetCard(step.fromStackIndex)->gameObject();
    // An empty column has no top card, so the pile's own object gives the place to drop on.
    const platform::GameObject& target = to.GetTopCard() ? to.GetTopCard()->gameObject() : to.gameObject();
    const platform::Rect rect = Tools::RectTransformToScreenSpace(card);
    const platform::Vec2 grip{rect.Center().x, rect.y + 4};
    // The grip is not the card's centre, so it is shifted by the distance between the centres.
    // With the card's centre at (100, 300), the target's at (200, 500) and the grip at (100, 254),
    // the drop is (200, 454), and the moves pass (125, 304), (150, 354) and (175, 404).
    const platform::Vec2 drop = grip + (Centre(target) - Centre(card));
    platform::Input& input = runtime().input();
    input.InjectPointerDown(grip);
    for (int i = 1; i <= 4; ++i) input.InjectPointerMove(grip + (drop - grip) * (i / 4.f));
    input.InjectPointerUp(drop);
}

void ProgramTable::Undo() {
    EventManager::Instance().PostMessage(MsgType::UI_Menu_Undo);
    Settle();
}

GameSaveData ProgramTable::Position() { return Table().gameLogic->SaveData(); }

int ProgramTable::FoundationCards() {
    int cards = 0;
    for (int id : Table().currentGame->GetFoundationStackIDs()) cards += Table().stacks[id]->GetSize();
    return cards;
}

}  // namespace TorvelGame::testing
