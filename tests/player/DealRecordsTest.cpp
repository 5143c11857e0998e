/*
 * Covers the data types that carry a deal from its JSON source to the table: MoveRecord for one
 * recorded step, Level for a stored deal with its card list as text, and LevelOriginal for an
 * entry of the JSON file. ParseList checks the shape of the file and Validate the contents of one
 * entry, both throwing invalid_argument, while GetLevelTable and GetMoveRecords turn an entry into
 * the other two types. The tests keep apart input that is skipped, input that gives an empty
 * result and input that throws.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "player/Level.h"
#include "player/LevelOriginal.h"
#include "player/MoveRecord.h"

using TorvelGame::Level;
using TorvelGame::LevelOriginal;
using TorvelGame::MoveRecord;

namespace {

// The ids 0 to size - 1 in order, the simplest list that passes as a full deck.
std::vector<int> Deck(int size) {
    std::vector<int> ids(size);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

}  // namespace

// Parse has three outcomes. A text without exactly one colon gives nothing; an unknown letter or a
// "T" without three numbers gives a record with all figures 0; a piece that isn't a number throws.
TEST(MoveRecordTest, ParsesTheTwoStepFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<MoveRecord> expected;
    };
    const Case cases[] = {
        {"M:3", MoveRecord{MoveRecord::DealCard, 3, 0, 0}},
        {"T:2-5-7", MoveRecord{MoveRecord::MoveCard, 2, 5, 7}},
        {"T:2-5", MoveRecord{MoveRecord::MoveCard, 0, 0, 0}},
        {"X:1", MoveRecord{MoveRecord::Unrecognised, 0, 0, 0}},
        {"T2-5-7", std::nullopt},
        {"T:1:2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<MoveRecord> parsed = MoveRecord::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        // Both sides are known to be empty here, so there are no members to compare.
        if (!parsed) continue;
        EXPECT_EQ(parsed->type, c.expected->type);
        EXPECT_EQ(parsed->fromStackId, c.expected->fromStackId);
        EXPECT_EQ(parsed->fromStackIndex, c.expected->fromStackIndex);
        EXPECT_EQ(parsed->toStackId, c.expected->toStackId);
    }
    EXPECT_THROW(MoveRecord::Parse("T:1-x-3"), std::invalid_argument);
    EXPECT_THROW(MoveRecord::Parse("M:"), std::invalid_argument);
    // MoveCard is printed as its number, 1, followed by source pile, index in that pile and target
    // pile.
    EXPECT_EQ(MoveRecord::Parse("T:2-5-7")->ToString(), "type : 1 2-5-7");
}

TEST(LevelTest, CardIdsAreTheDecimalPiecesOfCards) {
    // One bad piece voids the whole list, so a caller never gets a deck with cards silently left
    // out. An empty text gives no list and not an empty one.
    EXPECT_EQ(Level{.Cards = "3,0,12"}.GetCardIds(), (std::vector<int>{3, 0, 12}));
    EXPECT_FALSE(Level{.Cards = ""}.GetCardIds());
    EXPECT_FALSE(Level{.Cards = "3,,12"}.GetCardIds());
    EXPECT_FALSE(Level{.Cards = "3,a"}.GetCardIds());
    // The values fill Id, Code, Step, Cards and Active in that order; the Id doesn't appear in the
    // text.
    EXPECT_EQ((Level{1, 7, 90, "1,0", 1}).ToString(), "Code:7 Step:90, Active:1, Card:1,0");
}

TEST(LevelTest, DeckIsEveryCardIdOfTheModeOnce) {
    std::vector<int> spider = Deck(104);
    std::vector<int> zandor = Deck(48);
    std::vector<int> repeated = spider;
    // Now 6 is there twice and 5 is missing. Length and range are still right, so only a check for
    // repeats can catch it.
    repeated[5] = 6;
    std::vector<int> outOfRange = zandor;
    // A deck of 48 ends at id 47, so 48 is the first id out of range.
    outOfRange[0] = 48;
    std::vector<int> negative = zandor;
    negative[0] = -1;
    // Modes 1, 2 and 4 take 104 cards, modes 10 and 11 take 48; a full deck of the other size is
    // refused as well.
    EXPECT_TRUE(Level::IsDeck(spider, 1));
    EXPECT_TRUE(Level::IsDeck(spider, 4));
    EXPECT_TRUE(Level::IsDeck(zandor, 10));
    EXPECT_TRUE(Level::IsDeck(zandor, 11));
    EXPECT_FALSE(Level::IsDeck(spider, 10));
    EXPECT_FALSE(Level::IsDeck(zandor, 2));
    EXPECT_FALSE(Level::IsDeck(repeated, 1));
    EXPECT_FALSE(Level::IsDeck(outOfRange, 11));
    EXPECT_FALSE(Level::IsDeck(negative, 10));
}

TEST(LevelOriginalTest, ReadsEntriesAndTurnsThemIntoDeals) {
    std::vector<LevelOriginal> entries = LevelOriginal::ParseList(
        R"([{"id": 12, "difficulty": 3, "cards": [2, 0, 1], "steps": 4, "moves": ["T:1-2-3", "X:9", "M:0", "T4"],
             "difficultyRate": 80}])");
    ASSERT_EQ(entries.size(), 1u);
    const LevelOriginal& entry = entries[0];
    EXPECT_EQ(entry.ToString(), "Id:12, Setp:4");

    // The entry's id becomes the deal's Code, and the cards are joined in their given order into
    // the text that Level::GetCardIds splits again. Active is 1 although the entry has no such
    // member.
    Level level = entry.GetLevelTable();
    EXPECT_EQ(level.Code, 12);
    EXPECT_EQ(level.Step, 4);
    EXPECT_EQ(level.Cards, "2,0,1");
    EXPECT_EQ(level.Active, 1);

    // "X:9" has an unknown letter and "T4" no colon. Both are dropped without an error, so four
    // moves give two records, still in order.
    std::vector<MoveRecord> records = entry.GetMoveRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ToString(), "type : 1 1-2-3");
    EXPECT_EQ(records[1].type, MoveRecord::DealCard);
}

TEST(LevelOriginalTest, OrdersByRatingThenSteps) {
    // The rating decides first: easy comes before shorter (10 against 20) although it has more
    // steps, 90 against 80. Steps count only between equal ratings, as with 80 and 95.
    LevelOriginal easy, shorter, longer;
    easy.steps = 90, easy.difficultyRate = 10;
    shorter.steps = 80, shorter.difficultyRate = 20;
    longer.steps = 95, longer.difficultyRate = 20;
    EXPECT_LT(easy.CompareTo(shorter), 0);
    EXPECT_LT(shorter.CompareTo(longer), 0);
    EXPECT_GT(longer.CompareTo(easy), 0);
    EXPECT_EQ(longer.CompareTo(longer), 0);
}

TEST(LevelOriginalTest, ABadFileNamesTheEntryAndTheProblem) {
    // Has each required member with the right type. Placed first, it shows that the reported
    // number is the position of the bad entry, counted from 0.
    const std::string good =
        R"({"id": 1, "difficulty": 1, "cards": [0], "steps": 0, "moves": [], "difficultyRate": 0})";
    struct Case {
        std::string text;
        std::string message;
    };
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, so it must be refused and
    // not converted. A wrong element is reported under the name of the list that holds it.
    const Case cases[] = {
        {"[" + good + ",", "not JSON"},
        {good, "not a JSON array"},
        {"[" + good + ", 5]", "entry 1: not an object"},
        {"[" + good + R"(, {"id": 2, "difficulty": 1, "steps": 0, "moves": [], "difficultyRate": 0}])",
         "entry 1: member \"cards\" is missing"},
        {R"([{"id": 2, "difficulty": 1, "cards": [0, "1"], "steps": 0, "moves": [], "difficultyRate": 0}])",
         "entry 0: member \"cards\" is not a 32-bit integer"},
        {R"([{"id": 4294967296, "difficulty": 1, "cards": [], "steps": 0, "moves": [], "difficultyRate": 0}])",
         "entry 0: member \"id\" is not a 32-bit integer"},
        {R"([{"id": 2, "difficulty": 1, "cards": [], "steps": 0, "moves": [3], "difficultyRate": 0}])",
         "entry 0: member \"moves\" holds an element that is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand because the message matters as well as the type; ADD_FAILURE covers the
        // case where nothing is thrown.
        try {
            LevelOriginal::ParseList(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(LevelOriginalTest, ValidationWantsTheModesDeckAndWellFormedMoves) {
    LevelOriginal entry;
    entry.cards = Deck(48);
    entry.moves = {"T:0-4-1", "M:6"};
    EXPECT_NO_THROW(entry.Validate(10));
    // The same 48 cards are a full deck in mode 10 but too few for mode 1.
    EXPECT_THROW(entry.Validate(1), std::invalid_argument);

    // Validate is stricter than GetMoveRecords: "T:1-2" and "X:1" parse into records with zeros,
    // yet both are refused here.
    for (const char* move : {"T2-5-7", "T:1-2", "X:1", "T:1-b-2", ""}) {
        SCOPED_TRACE(move);
        LevelOriginal bad = entry;
        // The bad move follows two good ones, so the check has to go through the whole list. The
        // message must quote the move, which makes even the empty one visible as "".
        bad.moves.push_back(move);
        try {
            bad.Validate(10);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + move + "\""), std::string::npos)
                << error.what();
        }
    }
}
