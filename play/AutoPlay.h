#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "play/SolutionPlayer.h"
#include "player/LevelOriginal.h"
#include "player/MoveRecord.h"

namespace platform {
class GameObject;
}

namespace TorvelGame {

// The developers' replay of a catalogue deal: the table deals the deal again from its start and plays the
// solution the level files record for it, step by step with pauses. The level files are read from the
// development resources, the first time a difficulty needs its file, and kept.
class AutoPlay {
public:
    // Where the level files are looked for: beside the program's assets ("dev/Level_Json"), else in the source
    // tree's development resources.
    static std::string FindLevelFolder();

    // The replay's steps belong to `owner` (the table) and end with it.
    AutoPlay(platform::GameObject* owner, const std::string& levelFolder);

    // Ignored while a replay runs or the table is busy. Says through `onFailed` why nothing is replayed when the
    // deal has no recorded steps, and why the replay stopped when a step does not fit the table.
    void Start(int code, int difficulty);
    void LoadLevel(int difficulty);
    // The file's entries; none when it cannot be read or is not a list of level entries.
    static std::optional<std::vector<LevelOriginal>> GetLevelFromFile(const std::string& path);
    std::optional<std::vector<MoveRecord>> GetMoveRecords(int code, int difficulty);
    void AutoStart(std::vector<MoveRecord> records);
    bool IsRunning() const { return isRunning; }

    // The localisation key of what to tell the developer, and the problem in detail for the log.
    std::function<void(const char* messageKey, const std::string& problem)> onFailed;

    bool isRunning = false;
    std::optional<std::vector<LevelOriginal>> difficulty_1, difficulty_2, difficulty_4, difficulty_10, difficulty_11;
    std::string pathLv1, pathLv2, pathLv4, pathLv10, pathLv11;

private:
    struct LevelSlot {
        std::optional<std::vector<LevelOriginal>>* entries;
        const std::string* path;
    };
    // The list and file of a difficulty number; none for a number without a level file.
    std::optional<LevelSlot> Slot(int difficulty);

    platform::GameObject* owner;
    SolutionPlayer player;
};

}  // namespace TorvelGame
