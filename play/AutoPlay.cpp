/*
 * Plays back the recorded solution of a deal. Start loads the difficulty's level file if it is not
 * yet in memory, finds the deal's moves, has the table dealt again and hands the moves to the
 * player. isRunning is set from then until the player ends or refuses, and bars a second start
 * meanwhile.
 */
#include "play/AutoPlay.h"

#include <filesystem>
#include <stdexcept>

#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "play/GameLogic.h"
#include "services/LocalizationKey.h"
#include "table/ShareData.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

constexpr double kAfterDealSeconds = 1.5;
// After a step's cards have landed, and again once the rules have taken completed runs off.
constexpr double kAfterStepSeconds = 0.3 + 0.5;

}  // namespace

std::string AutoPlay::FindLevelFolder() {
    const std::string beside = platform::Runtime::Current().folders().assetsDir() + "/dev/Level_Json";
    std::error_code error;
    // The overload with an error code reports a missing or unreadable folder as false instead of
    // throwing.
    if (std::filesystem::is_directory(beside, error)) return beside;
    return SPIDER_DEV_LEVEL_DIR;
}

AutoPlay::AutoPlay(platform::GameObject* owner, const std::string& levelFolder)
    : pathLv1(levelFolder + "/spider_1.txt"),
      pathLv2(levelFolder + "/spider_2.txt"),
      pathLv4(levelFolder + "/spider_4.txt"),
      pathLv10(levelFolder + "/zandor_1.txt"),
      pathLv11(levelFolder + "/zandor_2.txt"),
      owner(owner) {
    player.onStep = [](int step, const MoveRecord& record) {
        platform::LogInfo(platform::Format("[Auto Play] step: {0} record: {1}", step, record.ToString()));
    };
    // The callback holds this object's address, so the object must stay in place while the player
    // can call it. isRunning is cleared before onFailed, whose handler therefore finds the run
    // over.
    player.onEnd = [this](SolutionPlayer::Outcome outcome, const std::string& problem) {
        isRunning = false;
        if (outcome == SolutionPlayer::Outcome::Failed && onFailed) onFailed(LocalizationKey::SOLUTION_STOPPED, problem);
    };
}

// The pointers lead into this object, so LoadLevel fills the very list that GetMoveRecords later
// reads. A difficulty without recordings gives nullopt.
std::optional<AutoPlay::LevelSlot> AutoPlay::Slot(int difficulty) {
    switch (difficulty) {
        case ShareData::DIFFICULTY_1:
            return LevelSlot{&difficulty_1, &pathLv1};
        case ShareData::DIFFICULTY_2:
            return LevelSlot{&difficulty_2, &pathLv2};
        case ShareData::DIFFICULTY_4:
            return LevelSlot{&difficulty_4, &pathLv4};
        case ShareData::DIFFICULTY_10:
            return LevelSlot{&difficulty_10, &pathLv10};
        case ShareData::DIFFICULTY_11:
            return LevelSlot{&difficulty_11, &pathLv11};
        default:
            return std::nullopt;
    }
}

// Does nothing, and reports nothing, while a run is on or the table is busy. An unknown
// difficulty, an unreadable file, a deal not listed and an empty record all end in the same
// SOLUTION_NONE report.
void AutoPlay::Start(int code, int difficulty) {
    if (isRunning || !SolutionPlayer::TableFree()) return;
    LoadLevel(difficulty);
    std::optional<std::vector<MoveRecord>> records = GetMoveRecords(code, difficulty);
    platform::LogInfo(platform::Format("records count: {0}", records ? records->size() : 0));
    if (!records || records->empty()) {
        if (onFailed)
            onFailed(LocalizationKey::SOLUTION_NONE,
                     platform::Format("no recorded solution of deal {0} in difficulty {1}", code, difficulty));
        return;
    }
    // Must precede AutoStart, which clears it again if the player refuses the moves.
    isRunning = true;
    AutoStart(std::move(*records));
}

void AutoPlay::LoadLevel(int difficulty) {
    std::optional<LevelSlot> slot = Slot(difficulty);
    if (!slot || *slot->entries) return;
    // A file that is missing or damaged is looked for again at the next request, so that it can be mended meanwhile.
    *slot->entries = GetLevelFromFile(*slot->path);
    if (*slot->entries && (difficulty == ShareData::DIFFICULTY_1 || difficulty == ShareData::DIFFICULTY_2))
        platform::LogInfo(std::to_string((*slot->entries)->size()));
}

// nullopt means not loaded, and LoadLevel will try again; a list that parsed, even an empty one,
// is kept and the file is not read again.
std::optional<std::vector<LevelOriginal>> AutoPlay::GetLevelFromFile(const std::string& path) {
    std::optional<std::string> text = Tools::LoadTextFile(path);
    if (!text) return std::nullopt;
    try {
        return LevelOriginal::ParseList(*text);
    } catch (const std::invalid_argument& error) {
        platform::LogError(platform::Format("[Auto Play] {0}: {1}", path, error.what()));
        return std::nullopt;
    }
}

// Moves are decoded only for the deal asked for. The first entry with its id decides: if that one
// is damaged, the search ends.
std::optional<std::vector<MoveRecord>> AutoPlay::GetMoveRecords(int code, int difficulty) {
    std::optional<LevelSlot> slot = Slot(difficulty);
    if (!slot || !*slot->entries) return std::nullopt;
    for (const LevelOriginal& entry : **slot->entries) {
        if (entry.id != code) continue;
        try {
            return entry.GetMoveRecords();
        } catch (const std::invalid_argument& error) {
            platform::LogError(platform::Format("[Auto Play] deal {0}: {1}", code, error.what()));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void AutoPlay::AutoStart(std::vector<MoveRecord> records) {
    // The deal again from its start; a table just dealt is at its start already.
    if (GameLogic* logic = ShareData::registry().gameLogic) logic->ReplayGame();
    // The pauses are 1.5 s after the deal and 0.3 + 0.5 = 0.8 s after a step. Without the reset on
    // refusal, isRunning would block later starts.
    if (!player.Start(std::move(records), {kAfterDealSeconds, kAfterStepSeconds}, owner)) isRunning = false;
}

}  // namespace TorvelGame
