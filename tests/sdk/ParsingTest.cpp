// The SDK's tolerant readers: option strings, integers, MD5 names, and the weighted draw among adapters.
#include <gtest/gtest.h>

#include <random>

#include "analytics/TorvelUtils.h"
#include "analytics/Utils.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/config/AdConfig.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

// A piece counts only when splitting at `=` gives exactly two parts: `b` gives one and `c=2=3`
// gives three, so both go, while `d=` gives a name and an empty value and stays.
TEST(OptionString, PiecesThatAreNotExactlyKeyEqualsValueAreDropped) {
    const std::pair<const char*, OptionList> cases[] = {
        {"a=1;b;c=2=3;d=", {{"a", "1"}, {"d", ""}}},
        {"", {}},
        {";;", {}},
        {"=x", {{"", "x"}}},
        {" k = v ", {{" k ", " v "}}},  // no trimming
        {"fb=1;admob=0;fb=1", {{"fb", "1"}, {"admob", "0"}, {"fb", "1"}}},  // order and duplicates kept
        {"times=abc", {{"times", "abc"}}},
    };
    for (const auto& [text, pairs] : cases) EXPECT_EQ(AdConfig::ParserParams(text), pairs) << text;
}

// White space around the number and one leading sign are accepted, but the rest must be digits to
// the end. 99999999999 has only digits and still gives the default, because it does not fit an
// `int`. No case spells -1 itself, so -1 in the table means refused.
TEST(ParserInt, WholeDecimalNumbersOrTheDefault) {
    const std::pair<const char*, int> cases[] = {
        {" 12 ", 12}, {"+7", 7},       {"-3", -3},    {"12a", -1},         {"", -1},  {"  ", -1},
        {"1.5", -1},  {"0x10", -1},    {"+-1", -1},   {"99999999999", -1}, {"\t4\n", 4}, {"--1", -1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TorvelUtils::ParserInt(text, -1), value) << '"' << text << '"';
}

TEST(Md5Sum, LowercaseHexOfTheBytes) {
    EXPECT_EQ(TorvelUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TorvelUtils::Md5Sum("http://127.0.0.1/a.png"), TorvelUtils::Md5Sum("http://127.0.0.1/a.png"));
    EXPECT_EQ(TorvelUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(WeightedDraw, EachLoadedAdapterWinsInProportionToItsWeight) {
    // The fixed seed makes the draws repeatable. Index 1 has 3 of the 4 parts, so 0.75 is
    // expected; over 40000 draws the standard deviation is about 0.002, which leaves the tolerance
    // of 0.01 wide enough.
    std::mt19937_64 random(1);
    constexpr int kDraws = 40000;
    int second = 0;
    for (int i = 0; i < kDraws; ++i) second += AdSdk::DrawWeighted({1, 3}, random) == 1;
    EXPECT_NEAR(second / static_cast<double>(kDraws), 0.75, 0.01);

    // A draw at the very bottom of the range must not fall to the leading adapter of weight 0.
    for (int i = 0; i < 200; ++i) EXPECT_NE(AdSdk::DrawWeighted({0, 5, 0}, random), 0) << "weight 0 never wins";
    EXPECT_EQ(AdSdk::DrawWeighted({0}, random), -1) << "a total of 0 selects none";
    EXPECT_EQ(AdSdk::DrawWeighted({}, random), -1);
}

class UtilsTest : public testsupport::RuntimeTest {};

TEST_F(UtilsTest, ShuffleOfOneElementDrawsNoRandomNumber) {
    std::vector<int> one{7};
    // This is a copy of the generator, so the comparison below covers its whole state; a single
    // draw would already make the two differ.
    const std::mt19937_64 before = runtime().random();
    TorvelGame::Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(before == runtime().random());

    std::vector<int> many{1, 2, 3, 4, 5, 6};
    TorvelGame::Utils::Shuffle(many);
    // Sorting first means only the contents are compared: the shuffle may give any order but must
    // neither lose nor repeat an element.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace TorvelSDK
