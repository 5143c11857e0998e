#pragma once

#include <vector>

#include "services/MyOrientation.h"
#include "table/Card.h"

namespace TorvelGame {

class Stack;
class Game;
class MovingCards;
class MoveJournal;
class GameLogic;
class RecordList;
class GameScore;
class Hint;
class HintAuto;

// Margins of the table area inside the screen, in reference pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// The table's shared registry: design constants, the reference screen size every table position is
// expressed in, the table area, the objects of the game in progress and the settings the rules consult.
// Its state belongs to the current runtime, so every runtime (every test) starts from nothing.
class ShareData {
public:
    static constexpr int RESOURCE_SCREEN_WIDTH = 720;
    static constexpr int RESOURCE_SCREEN_HEIGHT = 1280;
    static constexpr int CARD_WIDTH = 90;
    static constexpr int CARD_HEIGHT = 130;
    static constexpr int TOP_HEIGHT = 45;  // portrait; landscape layouts use 20
    static constexpr int MENU_BAR_HEIGHT = 72;  // the strip below the table that the menu bar keeps to
    static constexpr int LAYOUT_OFFSET = 15;

    static constexpr int DIFFICULTY_1 = 1;
    static constexpr int DIFFICULTY_2 = 2;
    static constexpr int DIFFICULTY_4 = 4;
    static constexpr int DIFFICULTY_10 = 10;
    static constexpr int DIFFICULTY_11 = 11;

    static constexpr int OPTION_PLAIN = 0;
    static constexpr int OPTION_UNDO = 1;
    static constexpr int OPTION_NO_RECORD = 2;
    static constexpr int OPTION_REVERSED_RECORD = 3;

    // The objects of the game in progress, set by the table controller. Cards and piles are indexed by id. The
    // game logic, undo history, score and hints belong to the play layer above the table, which fills their
    // slots; the table reaches the record only through the move journal.
    struct Registry {
        Game* currentGame = nullptr;
        std::vector<Card*> cards;
        std::vector<Stack*> stacks;
        MovingCards* movingCards = nullptr;
        GameLogic* gameLogic = nullptr;
        RecordList* recordList = nullptr;
        GameScore* gameScore = nullptr;
        Hint* hint = nullptr;
        HintAuto* hintAuto = nullptr;
        MoveJournal* moveJournal = nullptr;
    };
    static Registry& registry();

    // The device screen in pixels as if held in portrait.
    static int ScreenWidth();
    static int ScreenHeight();

    // Computed on the first request and then kept: turning the device changes which side is read as the
    // width, never the size.
    static int GetReferenceScreenWidth();
    static int GetReferenceScreenHeight();
    static int GetMaxReferenceScreenSzie();
    // Computes the reference size again from the screen as it is now: a desktop window changes its size, which
    // a phone's screen never does.
    static void MeasureReferenceSize();

    // Stores the margins and, for portrait or landscape, the table area they leave (portrait terms).
    static void SetGameTableSize(MyOrientation orientation, RectOffset offset);
    static RectOffset rectOffset();
    // The table area as seen in the given orientation.
    static int GetGameTableWidth(bool isLandscape);
    static int GetGameTableHeight(bool isLandscape);

    // The difficulty number (1, 2, 4, 10, 11) of the mode setting; unknown values count as 1.
    static int GetSettingDifficulty();
    // The difficulty number of the game on the table, which a new game stores with the saved game: the rules
    // take their suit pattern from it.
    static int GetGameDifficulty();
    static bool IsLeftHand();
    static bool IsAutoHint();
    static bool IsRestrictedDeal();
    // Developer switches: every position won, any card dropped anywhere, any card picked up. Off in the game.
    static bool IsDeveloperWin() { return false; }
    static bool IsDeveloperMoveCard() { return false; }
    static bool IsDeveloperPlayCard() { return false; }

    static std::vector<Card::Data> GetCardDataList();
    // Lays out every pile of the table.
    static void UpdateStackSpacing(bool updateMoveable);

    // Every change of pile that counts: recorded, scored, flown and announced as the option says. All forms reduce to the last one, whose destinations run parallel to the cards.
    static void MoveToStack(const std::vector<Card*>& cards, Stack* destination, bool anim);
    static void MoveToStack(const std::vector<Card*>& cards, Stack* destination, int option, bool anim);
    static void MoveToStack(Card* card, Stack* destination, bool anim);
    static void MoveToStack(Card* card, Stack* destination, int option, bool anim);
    static void MoveToStack(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, bool anim);
    static void MoveToStack(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, int option,
                            bool anim);
    // Turns a face-down card up as play does when it uncovers one: with the show clip, scored, and noted in the
    // newest undo entry.
    static void TurnUp(Card& card);
};

}  // namespace TorvelGame
