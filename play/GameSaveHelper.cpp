/*
 * Moves a game between the registry's table objects and GameSaveData, and keeps the stored state,
 * difficulty and mode in preferences. Collect reads the table and RestoreTable writes it back;
 * both go by position in the registry's lists, so the order of cards and piles there must be the
 * same at save and load.
 */
#include "play/GameSaveHelper.h"

#include <charconv>

#include "platform/Log.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "play/TableCheck.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

int64_t ParseSeconds(const std::string& text) {
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number: "75" gives 75, while "75s" or a value too large for the
    // type gives 0.
    return error == std::errc() && end == text.data() + text.size() ? seconds : 0;
}

}  // namespace

// Takes a partly filled record by value and adds the table's share, leaving the caller's mode,
// deal and date fields alone.
GameSaveData GameSaveHelper::Collect(GameSaveData game) {
    const auto& registry = ShareData::registry();
    game.score = registry.gameScore->GetScore();
    game.step = registry.gameScore->GetStep();
    game.time = std::to_string(registry.gameScore->GetTime());
    game.records = registry.recordList->GetSaveData();
    game.stacks.clear();
    for (const Stack* stack : registry.stacks) game.stacks.push_back(stack->GetSaveData());
    game.cardState.clear();
    for (const Card* card : registry.cards) game.cardState.push_back(card->GetSaveState());
    return game;
}

void GameSaveHelper::SaveGame(GameSaveData game) { Collect(std::move(game)).Save(); }

bool GameSaveHelper::RestoreTable(const GameSaveData& saved) {
    // Column tops are turned up in a copy, so the check judges the position as it will finally
    // stand. The table is not touched until the check has passed.
    GameSaveData position = saved;
    const std::vector<int> turned = TableCheck::TurnUpColumnTops(position);
    if (std::optional<std::string> fault = TableCheck::Fault(position)) {
        platform::LogWarning(std::string(GameSaveData::Tag) + " saved game dropped: " + *fault);
        return false;
    }
    const auto& registry = ShareData::registry();
    // History and score must be loaded before the turns below, which add to them. Cards and piles
    // load from the save as stored, so those turns still have face-down cards to act on.
    registry.recordList->Load(saved.records);
    registry.gameScore->Init(saved.score, saved.step, ParseSeconds(saved.time));
    for (size_t id = 0; id < registry.cards.size(); ++id) registry.cards[id]->Load(saved.cardState[id]);
    for (size_t id = 0; id < registry.stacks.size(); ++id) registry.stacks[id]->Load(saved.stacks[id], saved.isWin);
    // The turn counts as play's would after a move: scored, and taken back by the newest undo entry.
    for (int id : turned) ShareData::TurnUp(*registry.cards[id]);
    if (!turned.empty()) ShareData::UpdateStackSpacing(true);
    return true;
}

void GameSaveHelper::SetGameState(int state) { PlayerPrefsHelper::SaveInt(PrefsKey::GameData_State, state); }

int GameSaveHelper::GetGameState() { return PlayerPrefsHelper::GetInt(PrefsKey::GameData_State); }

void GameSaveHelper::SetGameDifficulty() {
    PlayerPrefsHelper::SaveInt(PrefsKey::GameData_Difficulty, ShareData::GetSettingDifficulty());
}

int GameSaveHelper::GetGameDifficulty() { return PlayerPrefsHelper::GetInt(PrefsKey::GameData_Difficulty); }

int GameSaveHelper::GetPlayedMode() { return PlayerPrefsHelper::GetInt(PrefsKey::Player_GameSelected); }

}  // namespace TorvelGame
