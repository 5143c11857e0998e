/*
 * Checks text from font choice through measuring to the pixels drawn. The first tests use Fonts
 * and TextRasterizer directly, without a window. The drawing tests put Text components on a 720 x
 * 1280 canvas, capture the frame and measure where the ink lies; their rectangles are centred in
 * the window, so one of width W spans 360 - W/2 to 360 + W/2, and heights work the same way around
 * 640. Sizes, margins and ink counts are compared with some slack, since exact pixels depend on
 * the fonts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "platform/Strings.h"
#include "platform/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFitGroup.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

struct Sample {
    const char* language;
    const char* text;
};

// Shared by the glyph test and the drawing test, so a language added here is checked for coverage
// as well as for drawing.
const Sample kSamples[] = {
    {"English", "New Game: 4 Suits, Score 500!"},
    {"Russian", "Новая игра — Пасьянс Паук"},
    {"Simplified Chinese", "新游戏 蜘蛛纸牌 每日挑战"},
    {"Traditional Chinese", "新遊戲 蜘蛛紙牌 每日挑戰"},
    {"Japanese", "新しいゲーム スパイダーソリティア"},
    {"Korean", "새 게임 스파이더 카드놀이 점수"},
};

TEST(FontsTest, EveryCharacterOfEveryLanguageHasAGlyph) {
    Fonts fonts;
    for (const Sample& sample : kSamples) {
        // Bold text may come from other faces with a different set of characters, so both weights
        // are checked.
        for (bool bold : {false, true}) {
            for (const FontRun& run : fonts.SplitRuns(sample.text, bold)) {
                // A null face marks characters that no font covers. The test has to stop here,
                // because the next line dereferences it.
                ASSERT_NE(run.face, nullptr) << sample.language;
                TTF_Font* font = fonts.Open(*run.face, 24, bold);
                ASSERT_NE(font, nullptr) << run.face->file;
                for (char32_t c : DecodeUtf8(run.utf8))
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                        << sample.language << ": U+" << std::hex << static_cast<unsigned>(c) << " in "
                        << run.face->file << " #" << run.face->index;
            }
        }
    }
}

TEST(FontsTest, MixedScriptsSplitIntoRunsPerFont) {
    Fonts fonts;
    auto runs = fonts.SplitRuns("Счёт 分数 점수", false);
    // A space does not start a run of its own: the first stays with the Cyrillic before it, and
    // the second sits inside the Han and Hangul run.
    ASSERT_EQ(runs.size(), 2u) << "Cyrillic and the space in one font, Han and Hangul in another";
    EXPECT_EQ(runs[0].utf8, "Счёт ");
    EXPECT_EQ(runs[1].utf8, "分数 점수");
    EXPECT_NE(runs[0].face, runs[1].face);
    EXPECT_NE(runs[0].face->file.find("DejaVu"), std::string::npos) << runs[0].face->file;
    EXPECT_NE(runs[1].face->file.find("wqy"), std::string::npos) << runs[1].face->file;

    EXPECT_TRUE(fonts.FaceFor(U'K', true)->bold) << "bold Latin comes from a bold face, not emboldening";
    EXPECT_EQ(fonts.FaceFor(U'\U000F0000', false), nullptr) << "a private-use plane character no font has";
}

// The size chosen is the largest that fits, also where a smaller size wraps into fewer lines than the full size
// would: a guess from the full size's block is then far too small.
TEST(TextFitTest, BestFitTakesTheLargestSizeThatFitsWrappedOrNot) {
    Fonts fonts;
    TextRasterizer rasterizer(fonts);
    // A wrapWidth of 0 measures the text as one unwrapped line; the other two cases wrap at the
    // width of their bounds.
    const struct {
        const char* text;
        Vec2 bounds;
        int wrapWidth;
    } cases[] = {
        {"A rather long line of text that cannot fit", {200, 40}, 0},
        {"Reset all statistics? This cannot be undone.", {240, 90}, 240},
        {"すべての統計をリセットしますか？この操作は取り消せません。", {240, 90}, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Measures independently of FitSize, so the answer is checked against the real block and
        // not against the estimate that produced it.
        auto fits = [&](int size) {
            Vec2 block = rasterizer.Measure(c.text, size, false, c.wrapWidth);
            return block.x <= c.bounds.x && block.y <= c.bounds.y;
        };
        // Makes sure that the upper limit of 60 is too large. If it fitted, FitSize could rightly
        // return 60, and the check of one size larger would say nothing.
        ASSERT_FALSE(fits(60));
        const int size = rasterizer.FitSize(c.text, 60, false, c.bounds, c.wrapWidth);
        EXPECT_TRUE(fits(size)) << size;
        // Together with the line above this pins the answer: if 23 is returned, 23 must fit and 24
        // must not.
        EXPECT_FALSE(fits(size + 1)) << size << ": one size larger fits as well";
    }
}

class TextDrawingTest : public testsupport::RuntimeTest {
protected:
    TextDrawingTest() {
        root = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
        root->AddComponent<Canvas>();
    }

    // The object has no position set, so it sits in the middle of the canvas. All texts of a test
    // share the canvas, and InkOf measures them together.
    Text* AddText(const std::string& content, Vec2 size, TextAlign align = TextAlign::MiddleCenter) {
        GameObject* object = GameObject::CreateRect("text", root, size);
        Text* text = object->AddComponent<Text>();
        text->SetText(content);
        text->SetAlignment(align);
        return text;
    }

    // Inked columns and rows (any channel above half) of the frame, in window pixels.
    struct Ink {
        int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    // Captures a new frame on each call, so a change made to a text shows in the next measurement.
    // The red channel alone is read, so a colour without red would count as no ink.
    Ink InkOf() {
        auto frame = runtime().renderer()->CaptureFrame();
        Ink ink;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x)
                if (frame->PixelAt(x, y).r > 0.5f) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

    GameObject* root;
};

TEST_F(TextDrawingTest, EveryLanguageDrawsInsideItsRectangle) {
    // One component is reused for all samples, so this also checks that SetText replaces what was
    // drawn before. The rectangle spans x 10 to 710 and y 610 to 670.
    Text* text = AddText("", {700, 60});
    for (const Sample& sample : kSamples) {
        text->SetText(sample.text);
        Ink ink = InkOf();
        EXPECT_GT(ink.count, 300) << sample.language;
        EXPECT_GE(ink.left, 10) << sample.language;
        EXPECT_LE(ink.right, 710) << sample.language;
        EXPECT_GE(ink.top, 640 - 30) << sample.language;
        EXPECT_LE(ink.bottom, 640 + 30) << sample.language;
    }
}

TEST_F(TextDrawingTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* text = AddText("Spider", {600, 400}, TextAlign::UpperLeft);
    Ink upperLeft = InkOf();
    // The rectangle spans x 60 to 660 and y 440 to 840. The slack of 5 and 12 pixels leaves room
    // for the blank space that fonts keep around letters, which is larger above and below.
    EXPECT_LE(upperLeft.left, 60 + 5);
    EXPECT_LE(upperLeft.top, 440 + 12);

    text->SetAlignment(TextAlign::LowerRight);
    Ink lowerRight = InkOf();
    EXPECT_GE(lowerRight.right, 660 - 5);
    EXPECT_GE(lowerRight.bottom, 840 - 12);
    EXPECT_EQ(lowerRight.right - lowerRight.left, upperLeft.right - upperLeft.left) << "same text, only moved";
}

TEST_F(TextDrawingTest, LinesStackAndBoldIsHeavier) {
    Text* text = AddText("Moves", {600, 400});
    Ink one = InkOf();
    text->SetText("Moves\nMoves");
    Ink two = InkOf();
    // Two lines are taller than twice the ink of one, because the gap between the lines is added.
    EXPECT_GT(two.bottom - two.top, 2 * (one.bottom - one.top));
    EXPECT_NEAR(two.count, 2 * one.count, one.count / 10);

    text->SetText("Moves");
    text->SetBold(true);
    // In whole numbers this asks for over 10% more ink: 1000 pixels must become more than 1100.
    EXPECT_GT(InkOf().count, one.count * 11 / 10);
}

TEST_F(TextDrawingTest, BestFitShrinksLongTextIntoItsRectangle) {
    Text* text = AddText("A rather long line of text that cannot fit", {200, 40});
    text->SetFontSize(40);
    Ink overflowing = InkOf();
    // The rectangle spans x 260 to 460. The text is centred, so a line that is too long runs out
    // on both sides, and looking at the left is enough.
    EXPECT_LT(overflowing.left, 260) << "without best fit the line runs past the rectangle";

    text->SetBestFit(true);
    Ink fitted = InkOf();
    EXPECT_GE(fitted.left, 260);
    EXPECT_LE(fitted.right, 460);
    EXPECT_GT(fitted.count, 100);

    // Only the rectangle changes here, so the fitted size has to be worked out again without a
    // call on the text.
    text->gameObject().SetSize({400, 40});
    Ink wider = InkOf();
    EXPECT_GT(wider.right - wider.left, fitted.right - fitted.left) << "a wider rectangle fits a larger size";
}

TEST_F(TextDrawingTest, WrappingBreaksLongLinesToTheRectangleWidth) {
    const std::pair<const char*, const char*> cases[] = {
        {"Reset all statistics? This cannot be undone.", "spaces"},
        {"すべての統計をリセットしますか？この操作は取り消せません。", "between CJK characters"},
    };
    for (auto& [content, where] : cases) {
        Text* text = AddText(content, {240, 400});
        Ink single = InkOf();
        // The rectangle is 240 wide, from x 240 to 480, and tall enough that only the width limits
        // the text.
        EXPECT_LT(single.left, 240) << where << ": unwrapped, the line runs past the rectangle";
        text->SetWrap(true);
        Ink wrapped = InkOf();
        EXPECT_GE(wrapped.left, 240) << where;
        EXPECT_LE(wrapped.right, 480) << where;
        EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (single.bottom - single.top)) << where << ": three lines or more";
        // Wrapping moves letters without dropping any, so the amount of ink stays about the same;
        // an eighth is allowed for small differences in drawing.
        EXPECT_NEAR(wrapped.count, single.count, single.count / 8) << where << ": nothing lost";
        // Must go at once, or this text would still be on the canvas when the next case is
        // captured.
        GameObject::DestroyImmediate(&text->gameObject());
    }
}

TEST_F(TextDrawingTest, WrappedLinesAreEvenRatherThanALoneLastWord) {
    // Filled greedily, the first line would take all but "game." at this width.
    Text* text = AddText("The new mode starts with your next game.", {560, 400});
    text->SetFontSize(28);
    text->SetWrap(true);
    auto frame = runtime().renderer()->CaptureFrame();
    // The inked rows fall into two bands, one a line; each band's inked width.
    std::vector<std::pair<int, int>> lines;  // left and right of each band
    bool inBand = false;
    for (int y = 0; y < frame->height(); ++y) {
        // The same inverted start as in Ink, here for a single row: right stays -1 if the row has
        // no ink, and that ends the current band.
        int left = 1 << 20, right = -1;
        for (int x = 0; x < frame->width(); ++x)
            if (frame->PixelAt(x, y).r > 0.5f) left = std::min(left, x), right = std::max(right, x);
        if (right < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) lines.push_back({left, right});
        inBand = true;
        // Widens the band to take in this row, so that at its end the pair holds the extent of the
        // whole line.
        lines.back() = {std::min(lines.back().first, left), std::max(lines.back().second, right)};
    }
    ASSERT_EQ(lines.size(), 2u);
    const int first = lines[0].second - lines[0].first, second = lines[1].second - lines[1].first;
    // If the first line is 300 wide, the second must be wider than 200; a lone "game." would fall
    // far short.
    EXPECT_GT(second, first * 2 / 3) << "the last line holds more than one short word";
    EXPECT_LE(std::max(first, second), 560);
}

// Labels side by side that best-fit alone would each take a size of their own.
TEST_F(TextDrawingTest, AFitGroupDrawsEveryMemberAtTheSizeTheTightestFits) {
    auto* group = root->AddComponent<TextFitGroup>();
    Text* roomy = AddText("Win rate", {200, 40});
    Text* tight = AddText("Winning streak", {120, 40});
    Text* alone = AddText("Games won", {200, 40});
    for (Text* text : {roomy, tight, alone}) {
        text->SetFontSize(28);
        // All three texts use best fit with the same limit of 28, so a difference between them
        // comes from their rectangles or from the group.
        text->SetBestFit(true);
    }
    group->Add(*roomy);
    group->Add(*tight);
    Renderer& renderer = *runtime().renderer();
    const int shrunk = renderer.LayOutText(*tight, 1).pixelSize;
    EXPECT_LT(shrunk, 28) << "the tight label needs a smaller size";
    // This label has room for 28, as the check after the text change shows, and is held down by
    // its neighbour.
    EXPECT_EQ(renderer.LayOutText(*roomy, 1).pixelSize, shrunk);
    EXPECT_EQ(renderer.LayOutText(*alone, 1).pixelSize, 28) << "outside the group a text keeps its own size";

    // Nothing is added again or refreshed by hand: the next layout has to notice the new text and
    // let both members grow back.
    tight->SetText("Streak");
    EXPECT_EQ(renderer.LayOutText(*roomy, 1).pixelSize, 28) << "the group follows its members' texts";
    EXPECT_EQ(renderer.LayOutText(*tight, 1).pixelSize, 28);
}

TEST_F(TextDrawingTest, ColourTintsTheTextWithoutRedrawingIt) {
    Text* text = AddText("Score", {300, 60});
    text->SetColor({1, 0, 0, 1});
    auto frame = runtime().renderer()->CaptureFrame();
    int red = 0, other = 0;
    // The bounds are the text's own 300 x 60 rectangle, x 210 to 510 and y 610 to 670.
    for (int y = 610; y < 670; ++y)
        for (int x = 210; x < 510; ++x) {
            Color c = frame->PixelAt(x, y);
            if (c.r > 0.9f && c.g < 0.05f && c.b < 0.05f) ++red;
            // Soft edges blend red into the background and become darker red, so no pixel may show
            // green or blue. Such edge pixels fall in neither count if their red is 0.9 or less.
            if (c.g > 0.1f || c.b > 0.1f) ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

}  // namespace
