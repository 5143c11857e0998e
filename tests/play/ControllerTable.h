#pragma once

#include <memory>
#include <vector>

#include "platform/PreferenceStore.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "play/GameScore.h"
#include "services/PrefsKey.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Spider.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "tests/support/CanvasTest.h"

namespace TorvelGame::testing {

// A Spider table built and driven by its controller, touched through the input system in window pixels
// (the canvas fills the 720 x 1280 window). Card ids: rank = id % 13 + 1; with four suits the suit is
// id / 13 % 4 + 1, with one suit every card is suit 3.
class ControllerTable : public testsupport::CanvasTest {
protected:
    explicit ControllerTable(int difficulty = ShareData::DIFFICULTY_1) {
        runtime().prefs().SetInt(PrefsKey::GameData_Difficulty, difficulty);
        ShareData::SetGameTableSize(MyOrientation::Portrait, {});
        controller = GameController::CreateTable(&canvas->gameObject(), {720, 1280});
        controller->Init(std::make_unique<Spider>(), false, false);
    }

    static Stack& Pile(int id) { return *ShareData::registry().stacks[id]; }
    static Card& CardAt(int id) { return *ShareData::registry().cards[id]; }
    static GameScore& Score() { return *ShareData::registry().gameScore; }
    static GameLogic& Logic() { return *ShareData::registry().gameLogic; }
    static std::vector<int> Ids(int pileId) { return Pile(pileId).GetSaveData(); }

    // Lays cards (bottom first) straight onto a pile; the top `faceUp` of them face up.
    void Lay(int pileId, const std::vector<int>& ids, int faceUp) {
        for (size_t i = 0; i < ids.size(); ++i) {
            Card& card = CardAt(ids[i]);
            card.gameObject().SetActive(true);
            Pile(pileId).AddCard(&card);
            card.Flip(i + faceUp >= ids.size(), false);
        }
        Pile(pileId).UpdateSpacing(true);
    }

    static platform::Vec2 At(const platform::GameObject& object) {
        return Tools::RectTransformToScreenSpace(object).Center();
    }
    static platform::Vec2 At(int cardId) { return At(CardAt(cardId).gameObject()); }
    // A point on the strip of a card that the cards fanned over it leave visible.
    static platform::Vec2 Grip(int cardId) {
        const platform::Rect rect = Tools::RectTransformToScreenSpace(CardAt(cardId).gameObject());
        return {rect.Center().x, rect.y + 4};
    }

    void Press(platform::Vec2 at) { input().InjectPointerDown(at); }
    void Release(platform::Vec2 at) { input().InjectPointerUp(at); }
    // Press, move in steps and release, as a finger would.
    void Drag(platform::Vec2 from, platform::Vec2 to) {
        input().InjectPointerDown(from);
        for (int step = 1; step <= 4; ++step) input().InjectPointerMove(from + (to - from) * (step / 4.f));
        input().InjectPointerUp(to);
    }

    // Runs frames until no sequence, flight or clip is under way.
    void Settle() {
        for (int frame = 0; frame < 600; ++frame) {
            bool busy = controller->IsAutoPlay() || controller->game()->isMovingCard;
            for (Card* card : ShareData::registry().cards) busy = busy || !card->IsIdel();
            if (!busy) return;
            runtime().Step();
        }
        FAIL() << "the table did not come to rest";
    }

    GameController* controller;
};

}  // namespace TorvelGame::testing
