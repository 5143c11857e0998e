#include "screens/UIStatisticsItem.h"

#include "app/services/I18NManager.h"
#include "app/services/ResManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

constexpr platform::Color kInk{0.20f, 0.22f, 0.24f, 1};
constexpr platform::Color kTitleInk{0.10f, 0.36f, 0.22f, 1};
constexpr float kRowHeight = 36;
constexpr float kTitleHeight = 56;

platform::Text* AddText(platform::GameObject* parent, const char* name, platform::Vec2 size, platform::Vec3 at,
                        platform::TextAlign align, int fontSize, platform::Color color) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    auto* text = object->AddComponent<platform::Text>();
    text->SetAlignment(align);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

UIStatisticsItem* UIStatisticsItem::Create(platform::GameObject* parent) {
    platform::GameObject* card = platform::GameObject::CreateRect("UIStatisticsItem", parent, {WIDTH, HEIGHT});
    auto* background = card->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetRaycastTarget(false);
    auto* item = card->AddComponent<UIStatisticsItem>();

    const float top = HEIGHT / 2;
    item->suitTitleText = AddText(card, "Title", {WIDTH - 40, kTitleHeight}, {0, top - kTitleHeight / 2},
                                  platform::TextAlign::MiddleCenter, 32, kTitleInk);
    item->suitTitleText->SetBold(true);

    // Two columns of four counters: label on the left of each column, value on its right.
    struct Row {
        const char* key;
        platform::Text* UIStatisticsItem::*field;
    };
    const Row rows[] = {
        {"statistics.gamesPlayed", &UIStatisticsItem::gameTimeText},
        {"statistics.gamesWon", &UIStatisticsItem::winText},
        {"statistics.winStreak", &UIStatisticsItem::continuousWinText},
        {"statistics.winRate", &UIStatisticsItem::winRateText},
        {"statistics.bestMoves", &UIStatisticsItem::bestStepText},
        {"statistics.bestTime", &UIStatisticsItem::bestTimeText},
        {"statistics.bestScore", &UIStatisticsItem::bestScoreText},
        {"statistics.totalScore", &UIStatisticsItem::totalScoreText},
    };
    const float columnWidth = (WIDTH - 40) / 2;
    for (int i = 0; i < 8; ++i) {
        const float columnLeft = -WIDTH / 2 + 20 + (i / 4) * columnWidth;
        const float y = top - kTitleHeight - kRowHeight / 2 - (i % 4) * kRowHeight;
        platform::Text* label =
            AddText(card, rows[i].key, {columnWidth * 0.66f, kRowHeight}, {columnLeft + columnWidth * 0.34f, y},
                    platform::TextAlign::MiddleLeft, 22, kInk);
        I18NManager::Instance().SetLocalizedText(*label, rows[i].key);
        item->*rows[i].field = AddText(card, "Value", {columnWidth * 0.32f, kRowHeight},
                                       {columnLeft + columnWidth * 0.82f, y}, platform::TextAlign::MiddleRight, 24, kInk);
        (item->*rows[i].field)->SetBold(true);
    }
    return item;
}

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
