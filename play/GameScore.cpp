/*
 * Keeps score, steps and time within their ranges and leaves the worth of a move to the current
 * game. Move and Undo turn cards and piles into parallel id lists, ask AddPointsToScore for the
 * points, then add them or take them off. Both read one side of the move from the cards
 * themselves, so they must run before the cards change piles.
 */
#include "play/GameScore.h"

#include <algorithm>
#include <climits>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Strings.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

std::vector<int> PileIds(const std::vector<Stack*>& piles) {
    std::vector<int> ids;
    ids.reserve(piles.size());
    // A null pile becomes -1 instead of being skipped, so the list keeps one id per card.
    for (const Stack* pile : piles) ids.push_back(pile ? pile->Id() : -1);
    return ids;
}

std::vector<int> CurrentPileIds(const std::vector<Card*>& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (const Card* card : cards) ids.push_back(card->GetStackId());
    return ids;
}

Game& CurrentGame() { return *ShareData::registry().currentGame; }

// The statistics and the records take the time as an int.
int64_t ClampTime(int64_t seconds) { return std::clamp<int64_t>(seconds, 0, INT_MAX); }

}  // namespace

void GameScore::Move(Card* card, Stack* pile) { Move(std::vector<Card*>{card}, std::vector<Stack*>{pile}); }

void GameScore::Move(const std::vector<Card*>& cards, const std::vector<Stack*>& piles) {
    AddScore(CurrentGame().AddPointsToScore(cards, CurrentPileIds(cards), PileIds(piles), false));
}

void GameScore::Undo(Card* card, Stack* pile) { Undo(std::vector<Card*>{card}, std::vector<Stack*>{pile}); }

void GameScore::Undo(const std::vector<Card*>& cards, const std::vector<Stack*>& piles) {
    // The two id lists trade places compared with Move: the pile a card returns to is passed as
    // its source, so the game prices the move as it was first made.
    ReduceScore(CurrentGame().AddPointsToScore(cards, PileIds(piles), CurrentPileIds(cards), true));
}

void GameScore::Undo() {
    ReduceScore(CurrentGame().UndoCostScore());
    AddStep();
}

void GameScore::AddExtraScore(int difficulty) {
    // After 60 steps the bonus is 100 - 60 = 40 on these two difficulties and 140 on the others;
    // at the limit it is 0.
    int limit = difficulty == ShareData::DIFFICULTY_10 || difficulty == ShareData::DIFFICULTY_11 ? 100 : 200;
    int bonus = GetStepExtraScore(limit);
    AddScore(bonus);
    platform::LogDebug(platform::Format("AddExtraScore : {0}", bonus));
}

void GameScore::ReduceScore(int value) { score = value < score ? score - value : 0; }

void GameScore::AddStep() { step = platform::SaturatingAdd(step, 1); }

void GameScore::AddTime(int64_t seconds) { time = ClampTime(platform::SaturatingAdd(time, seconds)); }

void GameScore::AddScore(int points) { score = std::max(platform::SaturatingAdd(score, points), 0); }

void GameScore::Init(int newScore, int newStep, int64_t newTime) {
    score = std::max(newScore, 0);
    step = std::max(newStep, 0);
    time = ClampTime(newTime);
}

// The cast loses nothing, because AddTime and Init keep the time between 0 and INT_MAX.
std::string GameScore::TimeString() const { return Tools::TimeString(static_cast<int>(time)); }

}  // namespace TorvelGame
