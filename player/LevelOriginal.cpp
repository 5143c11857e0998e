/*
 * Turns the text of a level file into entries, checks them and converts them for the rest of the
 * game. ParseList reads the JSON through FromJson, which checks only the shape and number range of
 * the members. Validate is a separate call that tests the deck and the moves, so a caller who
 * needs playable entries must make it. Problems found by either surface as std::invalid_argument,
 * and ParseList adds the entry's position.
 */
#include "player/LevelOriginal.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

using nlohmann::json;

// The type test must come first: get<int64_t> would throw the library's own exception on a text
// and would cut 2.7 down to 2. The range is tested in 64 bits before narrowing, so 2147483648 is
// refused instead of wrapping.
int ReadInt(const json& value, const char* name) {
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        value.get<int64_t>() > std::numeric_limits<int32_t>::max())
        throw std::invalid_argument(platform::Format("member \"{0}\" is not a 32-bit integer", name));
    return static_cast<int>(value.get<int64_t>());
}

// The result refers into `entry`, so it is valid only while the parsed document lives.
const json& Member(const json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end()) throw std::invalid_argument(platform::Format("member \"{0}\" is missing", name));
    return *it;
}

const json& ArrayMember(const json& entry, const char* name) {
    const json& value = Member(entry, name);
    // Iterating a JSON number yields the number itself once, so without this test "cards": 5 would
    // load as a list of one card.
    if (!value.is_array()) throw std::invalid_argument(platform::Format("member \"{0}\" is not an array", name));
    return value;
}

LevelOriginal FromJson(const json& entry) {
    if (!entry.is_object()) throw std::invalid_argument("not an object");
    LevelOriginal level;
    level.id = ReadInt(Member(entry, "id"), "id");
    level.difficulty = ReadInt(Member(entry, "difficulty"), "difficulty");
    for (const json& card : ArrayMember(entry, "cards")) level.cards.push_back(ReadInt(card, "cards"));
    level.steps = ReadInt(Member(entry, "steps"), "steps");
    for (const json& move : ArrayMember(entry, "moves")) {
        // get<std::string> on another type throws the library's type_error, which ParseList does
        // not turn into a message with the entry's position.
        if (!move.is_string()) throw std::invalid_argument("member \"moves\" holds an element that is not a text");
        level.moves.push_back(move.get<std::string>());
    }
    level.difficultyRate = ReadInt(Member(entry, "difficultyRate"), "difficultyRate");
    return level;
}

// Parses the step just to test it; the record is dropped. "T:3-10-5" passes with its two dashes,
// while "T:3-10" is refused although Parse returns a MoveCard record for it.
void ValidateMove(const std::string& text) {
    std::optional<MoveRecord> record;
    try {
        record = MoveRecord::Parse(text);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(platform::Format("move \"{0}\": {1}", text, error.what()));
    }
    // Parse leaves a move's numbers at 0 when there are not three of them; a replay needs all three.
    const bool wellFormed =
        record && (record->type == MoveRecord::DealCard ||
                   (record->type == MoveRecord::MoveCard && std::count(text.begin(), text.end(), '-') == 2));
    if (!wellFormed)
        throw std::invalid_argument(platform::Format("move \"{0}\" is neither \"T:from-index-to\" nor \"M:n\"", text));
}

}  // namespace

int LevelOriginal::CompareTo(const LevelOriginal& other) const {
    // Comparing instead of subtracting cannot overflow. The result is 0 for equal rate and steps,
    // even when the ids differ.
    if (difficultyRate != other.difficultyRate) return difficultyRate < other.difficultyRate ? -1 : 1;
    if (steps != other.steps) return steps < other.steps ? -1 : 1;
    return 0;
}

Level LevelOriginal::GetLevelTable() const {
    Level level;
    level.Code = id;
    level.Step = steps;
    // The comma goes before each card but the first, so {3, 0, 12} becomes "3,0,12" and an empty
    // list stays empty.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) level.Cards += ',';
        level.Cards += std::to_string(cards[i]);
    }
    level.Active = 1;
    return level;
}

std::vector<MoveRecord> LevelOriginal::GetMoveRecords() const {
    // A loop of its own, so that the whole solution is in the log even when parsing a step below
    // throws.
    for (const std::string& move : moves) platform::LogInfo("m:" + move);
    std::vector<MoveRecord> records;
    for (const std::string& move : moves) {
        std::optional<MoveRecord> record = MoveRecord::Parse(move);
        // A "T" step without three numbers still gets through here with its numbers at 0; Validate
        // is what refuses it.
        if (record && record->type != MoveRecord::Unrecognised) records.push_back(*record);
    }
    return records;
}

std::string LevelOriginal::ToString() const { return platform::Format("Id:{0}, Setp:{1}", id, steps); }

void LevelOriginal::Validate(int difficultyNumber) const {
    // The deck is judged by the number passed in; the entry's own `difficulty` is not consulted.
    if (!Level::IsDeck(cards, difficultyNumber))
        throw std::invalid_argument(platform::Format("\"cards\" is not a permutation of the card ids 0 to {0}",
                                                     Level::DeckSize(difficultyNumber) - 1));
    for (const std::string& move : moves) ValidateMove(move);
}

std::vector<LevelOriginal> LevelOriginal::ParseList(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw std::invalid_argument(platform::Format("the text is not JSON: {0}", error.what()));
    }
    if (!document.is_array()) throw std::invalid_argument("the text is not a JSON array");
    std::vector<LevelOriginal> levels;
    levels.reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i) {
        // One bad entry rejects the whole list. The position counts from 0, as in: entry 2: member
        // "id" is missing.
        try {
            levels.push_back(FromJson(document[i]));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(platform::Format("entry {0}: {1}", i, error.what()));
        }
    }
    return levels;
}

}  // namespace TorvelGame
