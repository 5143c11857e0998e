#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "play/GameRecord.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "table/Card.h"
#include "table/MovingCards.h"
#include "table/ShareData.h"
#include "table/Spider.h"
#include "table/Stack.h"
#include "table/Zandor.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame::testing {

// One card as the table shows it.
struct CardView {
    int pile, index, id;
    bool up, shown;
    friend bool operator==(const CardView&, const CardView&) = default;
};

// A headless table playing the part of the table controller and the application: it owns the game, the
// history, the score and their record of the moves, and the moving group, lays out the piles, and answers "Game_Card_Move" by collecting
// runs and testing for a win.
class TableHarness : public testsupport::RuntimeTest {
protected:
    template <class G>
    G& Build(int difficulty, bool landscape = false) {
        auto game = std::make_unique<G>();
        G& made = *game;
        game_ = std::move(game);
        runtime().prefs().SetInt(PrefsKey::GameData_Difficulty, difficulty);
        auto& registry = ShareData::registry();
        registry.currentGame = game_.get();
        registry.recordList = &history_;
        registry.gameScore = &score_;
        registry.moveJournal = &record_;
        table_ = platform::GameObject::CreateRect("GameTable", nullptr, {720, 1280});
        table_->SetTag("GameTable");
        dragLayer_ = platform::GameObject::Create("GameMoveCardParent", table_);
        moving_ = std::make_unique<MovingCards>(dragLayer_);
        registry.movingCards = moving_.get();
        ShareData::SetGameTableSize(landscape ? MyOrientation::Landscape : MyOrientation::Portrait, {});
        game_->InitCardAndStack(table_);
        Layout(landscape);
        game_->LoadCards();
        platform::MessageHandler onMove(this, [this](const platform::Message&) { OnCardMove(); });
        EventManager::Instance().AddListener(MsgType::Game_Card_Move, onMove);
        return made;
    }

    void Layout(bool landscape) {
        Stack::defaultSpacing = game_->DefaultSpacing(landscape);
        Stack::defaultFaceDownSpacing = 12;
        game_->SetStacks(landscape);
        for (Stack* stack : Stacks()) {
            stack->SetSpacingDirection(stack->Id() <= game_->GetLastTableauId() ? SpacingDirection::DOWN
                                                                                : SpacingDirection::NONE);
            stack->ApplyDefaultSpacing();
        }
        game_->ApplyDirectionBorders(landscape);
    }

    // What the application does with every announced move.
    void OnCardMove() {
        ++announcements_;
        if (won_) return;
        game_->TestAfterMove();
        if (game_->WinTest()) {
            won_ = true;
            score_.AddExtraScore(runtime().prefs().GetInt(PrefsKey::GameData_Difficulty));
            history_.Reset();
            game_->OnGameEnd();
        }
    }

    static const std::vector<Stack*>& Stacks() { return ShareData::registry().stacks; }
    static const std::vector<Card*>& Cards() { return ShareData::registry().cards; }
    static Stack& Pile(int id) { return *Stacks()[id]; }
    static Card& CardAt(int id) { return *Cards()[id]; }

    // Puts every card face down in the deal pile, the last of `order` on top.
    void PrepareDeck(const std::vector<int>& order) {
        Stack* deck = game_->GetDealStack();
        for (int id : order) {
            CardAt(id).gameObject().SetActive(true);
            deck->AddCard(&CardAt(id));
        }
    }

    // Lays cards (bottom first) straight onto a pile; the top `faceUp` of them face up.
    void Lay(int pileId, const std::vector<int>& ids, int faceUp) {
        for (size_t i = 0; i < ids.size(); ++i) {
            Card& card = CardAt(ids[i]);
            card.RemoveFromCurrentStack();
            card.gameObject().SetActive(true);
            Pile(pileId).AddCard(&card);
            card.Flip(i + faceUp >= ids.size(), false);
        }
        Pile(pileId).UpdateSpacing(true);
    }

    // Runs frames until no sequence, flight or clip is under way.
    void Settle() {
        for (int frame = 0; frame < 2000; ++frame) {
            bool busy = game_->isAutoPlay || game_->isMovingCard;
            for (Card* card : Cards()) busy = busy || !card->IsIdel();
            if (!busy) return;
            runtime().Step();
        }
        FAIL() << "the table did not come to rest";
    }

    // A player's drop of the card (and the cards above it) on a pile, as the table controller makes it.
    void PlayerMove(int cardId, int pileId) {
        ASSERT_TRUE(game_->AddCardToMovementTest(CardAt(cardId))) << "card " << cardId << " cannot be picked up";
        ASSERT_TRUE(CardAt(cardId).Test(Pile(pileId))) << "card " << cardId << " does not fit on pile " << pileId;
        moving_->Add(&CardAt(cardId));
        moving_->MoveToDestination(&Pile(pileId), true);
        moving_->Reset();
        score_.AddStep();
        Settle();
    }

    int DealFromStock() {
        int answer = game_->MainStackTouch();
        if (answer == 1) score_.AddStep();
        Settle();
        return answer;
    }

    bool UndoOnce() {
        bool undone = history_.Undo();
        if (undone) score_.Undo();
        Settle();
        return undone;
    }

    std::vector<CardView> Table() const {
        std::vector<CardView> view;
        for (Stack* stack : Stacks())
            for (int i = 0; i < stack->GetSize(); ++i) {
                const Card* card = stack->GetCard(i);
                view.push_back({stack->Id(), i, card->Id, card->IsUp(), card->gameObject().activeSelf()});
            }
        return view;
    }

    std::vector<int> Ids(int pileId) const { return Pile(pileId).GetSaveData(); }

    std::unique_ptr<Game> game_;
    RecordList history_;
    GameScore score_;
    GameRecord record_{history_, score_};
    std::unique_ptr<MovingCards> moving_;
    platform::GameObject* table_ = nullptr;
    platform::GameObject* dragLayer_ = nullptr;
    int announcements_ = 0;
    bool won_ = false;
};

}  // namespace TorvelGame::testing
