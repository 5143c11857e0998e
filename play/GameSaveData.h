#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "play/RecordSaveData.h"

namespace TorvelGame {

// The saved game in progress, one preference key per field.
class GameSaveData {
public:
    static constexpr const char* Tag = "[GameSaveData] ";

    int gameSelected = 0;
    bool isWin = false;
    int score = 0;
    int step = 0;
    std::string time;
    int levelCode = 0;
    int levelId = 0;
    std::optional<std::chrono::year_month_day> date;
    int type = 0;
    std::vector<std::vector<int>> stacks;
    std::vector<int> cardState;
    std::vector<int> randomCards;
    std::vector<RecordSaveData> records;

    // Writes the record and flushes; writes nothing while piles, faces or deck order are empty.
    void Save() const;
    // False when piles, faces or deck order are missing, empty or not readable.
    bool LoadFromPrefs();
    static std::optional<GameSaveData> Load();

    // "MM/dd/yyyy"; none for any other text or an impossible day.
    static std::optional<std::chrono::year_month_day> ParseDate(const std::string& text);
};

}  // namespace TorvelGame
