/*
 * Exercises the CSV reader at three levels: one line split into cells, a header turned into column
 * positions, and whole texts turned into `ConfigRow` objects. For the last, `Load` wraps the text
 * in a stream, and the reader matches the header names with the members that `CsvMembers` lists.
 * Short rows are tolerated and at most logged, while a text without a header or a cell that does
 * not convert raises `CsvError`.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "services/CsvParser.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

// Has a text, an integer, a floating-point and a boolean member, so each conversion is covered.
// The initial values show through where a row has no cell for a member.
struct ConfigRow {
    std::string key;
    std::string value;
    int priority = 0;
    double weight = 0;
    bool enabled = false;

    static std::vector<CsvMember<ConfigRow>> CsvMembers() {
        return {CsvField("key", &ConfigRow::key), CsvField("value", &ConfigRow::value),
                CsvField("priority", &ConfigRow::priority), CsvField("weight", &ConfigRow::weight),
                CsvField("enabled", &ConfigRow::enabled)};
    }
};

std::vector<ConfigRow> Load(const std::string& text, bool strict = true) {
    std::istringstream in(text);
    return CsvParser::LoadObjects<ConfigRow>(in, strict);
}

TEST(CsvParserCells, LinesSplitIntoCells) {
    using Cells = std::vector<std::string>;
    // Quote handling can change the number of cells: `"a"b,c` has one comma but gives three cells,
    // because the closing quote ends a cell as well, and the columns after it move by one.
    const std::pair<const char*, Cells> cases[] = {
        {"a,b", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},  // an empty last cell gives no cell
        {"", {}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},  // a doubled quote stays doubled
        {"\"\",x", {"\"\"", "x"}},                     // an empty quoted cell is read as it stands
        {"5\" screen,x", {"5\" screen", "x"}},          // a quote inside an unquoted cell is an ordinary character
        {"\"open,end", {"\"open", "end"}},              // an unclosed quote opens no quoted cell
        {"\"a\"b,c", {"a", "b", "c"}},                   // text after a closing quote starts the next cell
        {"\"a\"\" b", {"a", "\" b"}},                    // the last quote that can close the cell closes it
    };
    for (auto& [line, cells] : cases) EXPECT_EQ(CsvParser::EnumerateCsvLine(line), cells) << line;
}

TEST(CsvParserHeader, NamesAreTrimmedAndCommentColumnsSkipped) {
    // Spaces go from inside a name too, so `ty pe` becomes `type`. In the next two cases a skipped
    // `#` column still counts, which puts `key` at 1, and of two equal names the later position
    // wins, here 2 over 0.
    EXPECT_EQ(CsvParser::ParseHeader("key, ty pe,value "), (CsvParser::Header{{"key", 0}, {"type", 1}, {"value", 2}}));
    EXPECT_EQ(CsvParser::ParseHeader("#note,key"), (CsvParser::Header{{"key", 1}}));
    EXPECT_EQ(CsvParser::ParseHeader("key,value,key"), (CsvParser::Header{{"key", 2}, {"value", 1}}));
}

TEST(CsvParserRecords, ColumnsFillMembersByNameIgnoringCase) {
    // Covers what the conversions accept: a leading plus, spaces around a number, an exponent (1e3
    // is 1000) and booleans in any case. The `unused` column matches no member and is ignored, and
    // doubled quotes reach the member still doubled.
    auto rows = Load(
        "KEY,Value,priority,weight,enabled,unused\n"
        "ads,\"on, off\",+3, 0.25 ,TRUE,x\n"
        "splash,\"{\"\"a\"\":1}\",-2,1e3,false,y\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "ads");
    EXPECT_EQ(rows[0].value, "on, off");
    EXPECT_EQ(rows[0].priority, 3);
    EXPECT_DOUBLE_EQ(rows[0].weight, 0.25);
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_EQ(rows[1].value, "{\"\"a\"\":1}");
    EXPECT_EQ(rows[1].priority, -2);
    EXPECT_DOUBLE_EQ(rows[1].weight, 1000);
    EXPECT_FALSE(rows[1].enabled);
}

TEST(CsvParserRecords, EveryLineEndEndsARow) {
    // Rows end at `\r\n`, `\r` or `\n` before quotes are looked at, so the quoted line break cuts
    // its cell in two: `first,"one` and `two",x` are separate rows. With `second` and `third` that
    // makes four.
    auto rows = Load("key,value\r\nfirst,\"one\r\ntwo\",x\rsecond,plain\nthird,3");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].key, "first");
    EXPECT_EQ(rows[0].value, "\"one");
    EXPECT_EQ(rows[1].key, "two\"");
    EXPECT_EQ(rows[2].value, "plain");
    EXPECT_EQ(rows[3].value, "3");
}

TEST(CsvParserRecords, RowsThatSetNothingAreDropped) {
    testsupport::LogCapture log;
    auto rows = Load(
        "key,value\n"
        "\n"
        "kept,1\n",
        /*strict=*/false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "kept");
    // Here no column name matches a member, so the row sets nothing and is dropped like the blank
    // line above. This load is strict and still must not warn, as the row has a cell for each
    // column.
    EXPECT_EQ(Load("other,columns\nx,y\n").size(), 0u);
    EXPECT_EQ(log.Count("not enough fields"), 0);
}

TEST(CsvParserRecords, ShortRowsFillWhatTheyHaveAndWarnPerMissingColumnWhenStrict) {
    testsupport::LogCapture log;
    // One cell for three columns leaves two without a value, hence two warnings; `priority` keeps
    // its initial 0.
    auto rows = Load("key,value,priority\nonly\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "only");
    EXPECT_EQ(rows[0].priority, 0);
    EXPECT_EQ(log.Count("CsvUtil: error parsing line 'only': not enough fields"), 2);

    log.Clear();
    Load("key,value,priority\nonly\n", /*strict=*/false);
    EXPECT_EQ(log.Count("not enough fields"), 0);
}

TEST(CsvParserRecords, BadTextsRaiseErrors) {
    EXPECT_THROW(Load(""), CsvError);
    EXPECT_THROW(Load("key,priority\na,high\n"), CsvError);
    EXPECT_THROW(Load("key,priority\na,3x\n"), CsvError);
    // A cell that is there but blank is an error for a number, unlike a cell missing from a short
    // row, which keeps the member's initial value.
    EXPECT_THROW(Load("key,priority\na, \n"), CsvError);
    EXPECT_THROW(Load("key,enabled\na,yes\n"), CsvError);
}

}  // namespace
}  // namespace TorvelGame
