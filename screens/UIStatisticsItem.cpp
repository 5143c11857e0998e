/*
 * Builds and lays out one statistics card. Create makes the title and eight label and figure
 * pairs, reaching each figure both by index and through a named field. SetLandscape places them by
 * index and can be called again at each turn, while SetStatistics writes the figures through the
 * named fields. Neither depends on the other having run, but both need the texts that Create
 * makes.
 */
#include "screens/UIStatisticsItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFitGroup.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

constexpr platform::Color kInk{0.24f, 0.25f, 0.27f, 1};
constexpr platform::Color kValueInk{0.10f, 0.12f, 0.14f, 1};
constexpr platform::Color kTitleInk{0.10f, 0.36f, 0.22f, 1};
// Four rows and the title take 4 * 36 + 56 = 200 of the portrait card's 204; two rows take 72 of
// the landscape card's 84. Raising either height means raising the card sizes too.
constexpr float kRowHeight = 36;
constexpr float kTitleHeight = 56;
constexpr float kPadding = 20;
constexpr float kLandscapeTitleWidth = 230;  // "Quick · 2 Suits" on one line

// Made with no size; the text gets its size and place from SetLandscape.
platform::Text* AddText(platform::GameObject* parent, const char* name, platform::TextAlign align, int fontSize,
                        platform::Color color) {
    auto* text = platform::GameObject::CreateRect(name, parent, {})->AddComponent<platform::Text>();
    text->SetAlignment(align);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    return text;
}

// The position is that of the text's centre, measured from the card's centre.
void Place(platform::Text* text, platform::Vec2 size, platform::Vec2 at) {
    text->gameObject().SetSize(size);
    text->gameObject().SetLocalPosition({at.x, at.y});
}

}  // namespace

UIStatisticsItem* UIStatisticsItem::Create(platform::GameObject* parent) {
    platform::GameObject* card = platform::GameObject::CreateRect("UIStatisticsItem", parent, PORTRAIT_SIZE);
    auto* background = card->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetSliceBorder(14);
    background->SetRaycastTarget(false);
    auto* item = card->AddComponent<UIStatisticsItem>();

    item->suitTitleText = AddText(card, "Title", platform::TextAlign::MiddleCenter, 32, kTitleInk);
    item->suitTitleText->SetBold(true);
    // The narrow landscape title takes two lines rather than a smaller font.
    item->suitTitleText->SetWrap(true);
    // Pairs a label's key with the member that is to point at its figure, so one loop can make the
    // texts and fill the named fields.
    struct Counter {
        const char* key;
        platform::Text* UIStatisticsItem::*field;
    };
    // The order decides the place on the card, since SetLandscape fills a column from top to
    // bottom before starting the next. In portrait the first four stand on the left and the last
    // four on the right.
    const Counter counters[COUNTERS] = {
        {"statistics.gamesPlayed", &UIStatisticsItem::gameTimeText},
        {"statistics.gamesWon", &UIStatisticsItem::winText},
        {"statistics.winStreak", &UIStatisticsItem::continuousWinText},
        {"statistics.winRate", &UIStatisticsItem::winRateText},
        {"statistics.bestMoves", &UIStatisticsItem::bestStepText},
        {"statistics.bestTime", &UIStatisticsItem::bestTimeText},
        {"statistics.bestScore", &UIStatisticsItem::bestScoreText},
        {"statistics.totalScore", &UIStatisticsItem::totalScoreText},
    };
    // A name or figure that does not fit shrinks its whole kind on the card, not itself alone.
    auto* labelSize = platform::GameObject::Create("Labels", card)->AddComponent<platform::TextFitGroup>();
    auto* valueSize = platform::GameObject::Create("Values", card)->AddComponent<platform::TextFitGroup>();
    for (int i = 0; i < COUNTERS; ++i) {
        item->labels[i] = AddText(card, counters[i].key, platform::TextAlign::MiddleLeft, 22, kInk);
        I18NManager::Instance().SetLocalizedText(*item->labels[i], counters[i].key);
        labelSize->Add(*item->labels[i]);
        item->values[i] = AddText(card, "Value", platform::TextAlign::MiddleRight, 24, kValueInk);
        item->values[i]->SetBold(true);
        valueSize->Add(*item->values[i]);
        // The field and the array entry point at the same text, so a figure written by name
        // appears where the index placed it.
        item->*counters[i].field = item->values[i];
    }
    // Comes last because it places the title and all labels and figures, which must exist by then.
    item->SetLandscape(false);
    return item;
}

// Works everything out from the orientation alone and keeps nothing from the previous layout, so
// repeated calls do not drift.
void UIStatisticsItem::SetLandscape(bool landscape) {
    const platform::Vec2 size = landscape ? LANDSCAPE_SIZE : PORTRAIT_SIZE;
    gameObject().SetSize(size);
    // Portrait: the title above two columns of four counters. Landscape: the title on the left of four
    // columns of two.
    const int columns = landscape ? 4 : 2, rows = COUNTERS / columns;
    // Left edge of the first column: -300 + 20 = -280 in portrait, -540 + 20 + 230 = -290 in
    // landscape, where the title takes the space before it.
    const float left = -size.x / 2 + kPadding + (landscape ? kLandscapeTitleWidth : 0);
    // Upper edge of the first row. Portrait: 102 - 56 = 46, right under the title. Landscape: 2 *
    // 36 / 2 = 36, which centres the two rows on the card.
    const float top = landscape ? rows * kRowHeight / 2 : size.y / 2 - kTitleHeight;
    // One size for every card's title; best fit only shrinks a title that still does not fit.
    suitTitleText->SetFontSize(landscape ? 26 : 32);
    // The landscape title is 220 wide around x = -405, so it ends at -295, just before the
    // counters begin at -290.
    if (landscape)
        Place(suitTitleText, {kLandscapeTitleWidth - 10, size.y - 16},
              {-size.x / 2 + kPadding + kLandscapeTitleWidth / 2, 0});
    else
        Place(suitTitleText, {size.x - 2 * kPadding, kTitleHeight}, {0, size.y / 2 - kTitleHeight / 2});
    // What is left up to the right padding, shared equally: 560 / 2 = 280 in portrait, 810 / 4 =
    // 202.5 in landscape.
    const float columnWidth = (size.x / 2 - kPadding - left) / columns;
    for (int i = 0; i < COUNTERS; ++i) {
        // Integer division gives the column and the remainder the row. Counter 5 in portrait is
        // column 1, row 1, at left edge 0 and y = -8; in landscape it is column 2, row 1, at left
        // edge 115 and y = -18.
        const float columnLeft = left + (i / rows) * columnWidth;
        const float y = top - kRowHeight / 2 - (i % rows) * kRowHeight;
        // The name from the column's left edge, the figure up to its right edge, a small gap between.
        Place(labels[i], {columnWidth * 0.6f, kRowHeight}, {columnLeft + columnWidth * 0.34f, y});
        // The name covers 4% to 64% of the column and the figure 66% to 98%, so they cannot
        // overlap while the shares stay within these bounds.
        Place(values[i], {columnWidth * 0.32f, kRowHeight}, {columnLeft + columnWidth * 0.82f, y});
    }
}

// Overwrites the title and all eight figures, so nothing of an earlier difficulty remains. A
// difficulty without a title gets an empty one.
void UIStatisticsItem::SetStatistics(const SuitStatistics& statistics) {
    suitTitleText->SetText(I18NManager::Instance().GetSuitTitleByDifficulty(statistics.difficulty).value_or(""));
    gameTimeText->SetText(std::to_string(statistics.gamePlayed));
    winText->SetText(std::to_string(statistics.gameWin));
    continuousWinText->SetText(std::to_string(statistics.winningStreak));
    winRateText->SetText(statistics.WinRateText());
    bestStepText->SetText(std::to_string(statistics.bestSteps));
    bestTimeText->SetText(Tools::TimeString(statistics.bestTime));
    bestScoreText->SetText(std::to_string(statistics.bestScore));
    totalScoreText->SetText(std::to_string(statistics.totalScore));
}

}  // namespace TorvelGame
