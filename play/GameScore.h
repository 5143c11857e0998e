#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TorvelGame {

class Card;
class Stack;

// Score, move count and playing time of the game in progress. The worth of a move is the current game's.
// The figures never go below 0 and stop at their type's limit: a restored game may start next to it.
class GameScore {
public:
    // Before the cards leave: the piles are each card's destination.
    void Move(Card* card, Stack* pile);
    void Move(const std::vector<Card*>& cards, const std::vector<Stack*>& piles);
    // Before the cards go back: the piles are where each card returns to.
    void Undo(Card* card, Stack* pile);
    void Undo(const std::vector<Card*>& cards, const std::vector<Stack*>& piles);
    // The charge for one undo, which also counts as a move.
    void Undo();
    void AddExtraScore(int difficulty);
    int GetStepExtraScore(int maxStep) const { return step < maxStep ? maxStep - step : 0; }
    void ReduceScore(int value);
    void AddStep();
    void AddTime(int64_t seconds);
    // Negative figures (a damaged saved game) count as 0.
    void Init(int score, int step, int64_t time);
    void Reset() { Init(0, 0, 0); }
    int GetScore() const { return score; }
    int GetStep() const { return step; }
    int64_t GetTime() const { return time; }
    std::string TimeString() const;

private:
    void AddScore(int points);

    int score = 0;
    int step = 0;
    int64_t time = 0;
};

}  // namespace TorvelGame
