#include "play/GameSaveHelper.h"

#include <charconv>

#include "app/services/PlayerPrefsHelper.h"
#include "app/services/PrefsKey.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

bool IsCardId(int id) { return id >= 0 && size_t(id) < ShareData::registry().cards.size(); }

// Piles are rebuilt only when there is one list per pile; then every card id must exist and lie in one pile.
bool PilesAreSound(const std::vector<std::vector<int>>& stacks) {
    if (stacks.size() != ShareData::registry().stacks.size()) return true;
    std::vector<bool> seen(ShareData::registry().cards.size(), false);
    for (const auto& pile : stacks)
        for (int id : pile) {
            if (!IsCardId(id) || seen[id]) return false;
            seen[id] = true;
        }
    return true;
}

int64_t ParseSeconds(const std::string& text) {
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() ? seconds : 0;
}

}  // namespace

void GameSaveHelper::SaveGame(GameSaveData game) {
    const auto& registry = ShareData::registry();
    game.score = registry.gameScore->GetScore();
    game.step = registry.gameScore->GetStep();
    game.time = std::to_string(registry.gameScore->GetTime());
    game.records = registry.recordList->GetSaveData();
    game.stacks.clear();
    for (const Stack* stack : registry.stacks) game.stacks.push_back(stack->GetSaveData());
    game.cardState.clear();
    for (const Card* card : registry.cards) game.cardState.push_back(card->GetSaveState());
    game.Save();
}

bool GameSaveHelper::RestoreTable(const GameSaveData& saved) {
    const auto& registry = ShareData::registry();
    for (int id : saved.randomCards)
        if (!IsCardId(id)) return false;
    if (!PilesAreSound(saved.stacks)) return false;
    if (!registry.recordList->Load(saved.records)) return false;
    registry.gameScore->Init(saved.score, saved.step, ParseSeconds(saved.time));
    if (saved.cardState.size() == registry.cards.size())
        for (size_t id = 0; id < registry.cards.size(); ++id) registry.cards[id]->Load(saved.cardState[id]);
    if (saved.stacks.size() == registry.stacks.size())
        for (size_t id = 0; id < registry.stacks.size(); ++id) registry.stacks[id]->Load(saved.stacks[id], saved.isWin);
    return true;
}

void GameSaveHelper::SetGameState(int state) {
    PlayerPrefsHelper::SaveInt(PrefsKey::GameData_State, state);
}

int GameSaveHelper::GetGameState() { return PlayerPrefsHelper::GetInt(PrefsKey::GameData_State); }

void GameSaveHelper::SetGameDifficulty() {
    PlayerPrefsHelper::SaveInt(PrefsKey::GameData_Difficulty, ShareData::GetSettingDifficulty());
}

int GameSaveHelper::GetGameDifficulty() { return PlayerPrefsHelper::GetInt(PrefsKey::GameData_Difficulty); }

}  // namespace TorvelGame
